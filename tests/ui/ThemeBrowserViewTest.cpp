/*
 * Drives the theme browser, which pairs a list of theme cards with a pane showing how the chosen
 * theme covers the installed applications. Tests change the application state or click a control,
 * call settle() so the view catches up, then read the cards, metrics and rows. Package icons are
 * read in the background, so a row's image is awaited with waitUntil before its colour is checked.
 * The browser is built on first use: state set earlier is what it starts from, and later changes
 * have to reach it while it is shown.
 */
#include "ThemeScreenFixture.h"

#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/ThemeCard.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/themes/ResourceAppRow.h"
#include "ui/themes/ResourceSection.h"
#include "ui/themes/ThemeBrowserView.h"
#include "ui/themes/ThemeResourcePreviewView.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Holds one browser per test. The helpers for the pane, sections, rows and cards all go through
// browser(), so whichever is called first creates and shows it. A test that needs the screen up
// before a change calls browser() on its own line.
class ThemeBrowserViewTest : public ThemeScreenFixture
{
protected:
    ThemeBrowserView &browser()
    {
        if (!m_browser) {
            m_browser = std::make_unique<ThemeBrowserView>(&state());
            // The workspace column it stands in is white.
            QPalette surface = m_browser->palette();
            surface.setColor(QPalette::Window, DesignToken::panel());
            m_browser->setPalette(surface);
            m_browser->setAutoFillBackground(true);
            m_browser->resize(1000, 720);
            m_browser->show();
            settle();
        }
        return *m_browser;
    }

    ThemeResourcePreviewView &preview()
    {
        // Needs a theme for the pane to show. A test that expects no pane asks
        // browser().resourcePreview() itself and checks for null.
        ThemeResourcePreviewView *shown = browser().resourcePreview();
        EXPECT_TRUE(shown);
        return *shown;
    }

    QString previewText(const QString &labelName) { return child<ElidedLabel>(&preview(), labelName)->text(); }
    QString metricValue(const QString &metricName)
    {
        return child<CompactMetricCard>(&preview(), metricName)->value();
    }
    ResourceSection &section(const QString &name) { return *child<ResourceSection>(&preview(), name); }

    // Finds a row by bundle identifier within one section and returns null if that section has
    // none, so callers assert before using it. The pointer is the live widget, which lets tests
    // compare it later to see whether the row was kept.
    ResourceAppRow *row(const QString &sectionName, const QString &bundleIdentifier)
    {
        for (ResourceAppRow *candidate : section(sectionName).rows()) {
            if (candidate->app().bundleIdentifier == bundleIdentifier)
                return candidate;
        }
        return nullptr;
    }

    void selectCard(int index)
    {
        ThemeCard *card = browser().cards().at(index);
        // Beside the buttons, where a click selects.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 10, card->height() - 10));
        // Lets the selection travel from the state back to the cards and the pane before the
        // caller reads them.
        settle();
    }

    static QColor centre(const QImage &image) { return BundleFactory::centreColor(image); }

    std::unique_ptr<ThemeBrowserView> m_browser;
};

TEST_F(ThemeBrowserViewTest, OneCardPerThemeAndOnlyAChosenCardIsOutlined)
{
    // No package installed and no theme chosen yet.
    ASSERT_FALSE(state().selectedThemeID());
    const QList<ThemeCard *> cards = browser().cards();
    ASSERT_EQ(cards.size(), 3);
    QStringList ids;
    for (const ThemeCard *card : cards) {
        ids.append(card->theme().id);
        EXPECT_FALSE(card->isSelected()) << card->theme().id.toStdString();
    }
    // This order fixes the indices the other tests use: 0 is Glass Minimal, 1 is Black Mono, 2 is
    // Color Round.
    EXPECT_EQ(ids, (QStringList{u"glass-minimal"_s, u"black-mono"_s, u"color-round"_s}));
    // The pane falls back to the first theme all the same.
    EXPECT_EQ(preview().report().theme.id, u"glass-minimal"_s);
    EXPECT_EQ(previewText(u"themeName"_s), u"Glass Minimal"_s);

    selectCard(1);
    EXPECT_EQ(state().selectedThemeID(), u"black-mono"_s);
    const QList<ThemeCard *> after = browser().cards();
    // The lists hold pointers, so equality means the very same widgets and not merely cards with
    // equal content.
    EXPECT_EQ(after, cards) << "cards are kept, not rebuilt, when only the selection changes";
    EXPECT_FALSE(after[0]->isSelected());
    EXPECT_TRUE(after[1]->isSelected());
    EXPECT_FALSE(after[2]->isSelected());
    EXPECT_EQ(previewText(u"themeName"_s), u"Black Mono"_s);
    EXPECT_EQ(child<ThemeSwatches>(&preview(), u"themeSwatches"_s)->seed(), u"black-mono"_s);
}

TEST_F(ThemeBrowserViewTest, CardsAndPaneFollowAScanThatEndsWhileTheScreenIsShown)
{
    // Created before any application exists, so the counts checked after the scan can only come
    // from an update of the shown screen.
    browser();
    EXPECT_EQ(browser().cards().at(0)->matchedCount(), 0);
    app(u"Applications/Chrome.app"_s, chrome);
    app(u"Applications/Slack.app"_s, slack);
    scan();
    settle();
    for (const ThemeCard *card : browser().cards()) {
        // Each theme matches both applications but has no asset for either, which is why both also
        // end up in the missing section below.
        EXPECT_EQ(card->matchedCount(), 2) << card->theme().id.toStdString();
        EXPECT_EQ(card->realAssetCount(), 0);
    }
    // The scan selected the first theme, and its card shows it.
    EXPECT_TRUE(browser().cards().at(0)->isSelected());
    EXPECT_EQ(metricValue(u"installedMetric"_s), u"2"_s);
    EXPECT_EQ(section(u"appsMissingAssetsSection"_s).rows().size(), 2);
}

TEST_F(ThemeBrowserViewTest, CardButtonsActOnTheirOwnThemeWithoutSelectingIt)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    state().setSelectedThemeID(u"glass-minimal"_s);
    ThemeCard *colorRound = browser().cards().at(2);

    // The answer is queued before the click because the click itself opens the panel. The request
    // is recorded even though it is cancelled.
    panels.cancelNext();
    click(colorRound, u"exportButton"_s);
    ASSERT_EQ(panels.requests().size(), 1);
    EXPECT_EQ(panels.requests().last().kind, ScriptedPanels::Kind::saveLocation);
    // The proposed name is built from the theme's id, not from its display name.
    EXPECT_EQ(panels.requests().last().proposedName, u"color-round.icontheme"_s);
    EXPECT_EQ(state().selectedThemeID(), u"glass-minimal"_s);

    // Looked up afresh, so this step does not depend on the card having survived the export.
    // Applying only prepares a plan for the clicked card's theme; the selection stays on the first
    // one.
    click(browser().cards().at(2), u"applyButton"_s);
    ASSERT_TRUE(state().pendingThemePlan());
    EXPECT_EQ(state().pendingThemePlan()->theme.id, u"color-round"_s);
    EXPECT_EQ(state().selectedThemeID(), u"glass-minimal"_s);
}

TEST_F(ThemeBrowserViewTest, BuiltInThemeIsGeneratedAndHasNoPackageToOpen)
{
    app(u"Applications/Chrome.app"_s, chrome);
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    state().setSelectedThemeID(u"black-mono"_s);

    EXPECT_EQ(previewText(u"themeSource"_s), u"内置主题，会使用程序生成图标"_s);
    // Two applications are installed, but the theme does not cover com.example.tool, so the metric
    // is 1. With 0 real assets, 1 - 0 leaves 1 missing.
    EXPECT_EQ(metricValue(u"installedMetric"_s), u"1"_s);
    EXPECT_EQ(metricValue(u"realAssetMetric"_s), u"0"_s);
    EXPECT_EQ(metricValue(u"missingAssetMetric"_s), u"1"_s);
    EXPECT_EQ(metricValue(u"uninstalledAssetMetric"_s), u"0"_s);
    EXPECT_TRUE(section(u"appsWithAssetsSection"_s).showsEmptyText());
    EXPECT_EQ(child<ElidedLabel>(&section(u"appsWithAssetsSection"_s), u"sectionEmptyText"_s)->text(),
              u"当前主题没有命中任何真实资源。"_s);
    ResourceAppRow *missing = row(u"appsMissingAssetsSection"_s, chrome);
    ASSERT_TRUE(missing);
    // There is no package image to wait for, so the row must be idle, with its icon dimmed to mark
    // the missing asset.
    EXPECT_FALSE(missing->isLoadingThemeImage());
    EXPECT_DOUBLE_EQ(missing->shownIconOpacity(), ResourceAppRow::dimmedIconOpacity);

    click(&preview(), u"revealPackageButton"_s);
    // The request ends in an explanation and nothing is handed to the revealer.
    EXPECT_EQ(state().lastErrorMessage(), u"内置主题没有独立的主题包目录。你可以先导出为 .icontheme 后再编辑。"_s);
    EXPECT_FALSE(state().successMessage());
    EXPECT_TRUE(revealer->revealed.isEmpty());
}

TEST_F(ThemeBrowserViewTest, PackageRowsShowThePackageIconOnceItIsRead)
{
    // The application icons are red and the package icons green, so the colour at the centre of an
    // image tells which of the two a row shows.
    const QString chromePath = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    app(u"Applications/Slack.app"_s, slack, Qt::red);
    scan();
    const IconTheme green = installPackage(u"green-theme"_s, u"Green"_s, {chrome, u"com.example.absent"_s}, Qt::green);
    state().selectTheme(green);

    EXPECT_EQ(previewText(u"themeSource"_s), u"导入主题包：green-theme.icontheme"_s);
    // The package has icons for Chrome, which is installed, and com.example.absent, which is not.
    // That gives one real asset and one uninstalled; Slack is installed but has no icon in the
    // package.
    EXPECT_EQ(metricValue(u"realAssetMetric"_s), u"1"_s);
    EXPECT_EQ(metricValue(u"uninstalledAssetMetric"_s), u"1"_s);
    ResourceAppRow *chromeRow = row(u"appsWithAssetsSection"_s, chrome);
    ASSERT_TRUE(chromeRow);
    // Until the thumbnail arrives the row shows the application's own icon at full strength.
    if (chromeRow->themeImage().isNull()) {
        // The read may already be over at this point, so the interim look is checked only if it is
        // caught.
        EXPECT_EQ(centre(chromeRow->shownIcon()), QColor(Qt::red));
        EXPECT_DOUBLE_EQ(chromeRow->shownIconOpacity(), 1.0);
    }
    ASSERT_TRUE(waitUntil([&] { return !chromeRow->themeImage().isNull(); }));
    EXPECT_EQ(centre(chromeRow->themeImage()), QColor(Qt::green));
    EXPECT_EQ(chromeRow->shownIcon(), chromeRow->themeImage());

    // A refresh of the screen keeps the row and its image: nothing is read again.
    const QImage loaded = chromeRow->themeImage();
    // Setting the same list again makes the screen refresh although nothing has changed.
    state().setApps(state().apps());
    settle();
    EXPECT_EQ(row(u"appsWithAssetsSection"_s, chrome), chromeRow);
    EXPECT_FALSE(chromeRow->isLoadingThemeImage());
    // A QImage's cache key identifies its data, and an image read anew would get another key even
    // with equal pixels. Equal keys therefore show that the loaded image was kept.
    EXPECT_EQ(chromeRow->themeImage().cacheKey(), loaded.cacheKey());

    click(&preview(), u"revealPackageButton"_s);
    EXPECT_EQ(revealer->revealed, QStringList{*green.sourceDirectory});
    EXPECT_FALSE(state().lastErrorMessage());
    Q_UNUSED(chromePath);
}

TEST_F(ThemeBrowserViewTest, SwitchingThemesNeverLeavesThePreviousThemesIconInARow)
{
    app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    scan();
    // Both packages cover the same single application, so one row has to serve both themes and
    // could be left with a stale image.
    const IconTheme green = installPackage(u"green-theme"_s, u"Green"_s, {chrome}, Qt::green);
    const IconTheme blue = installPackage(u"blue-theme"_s, u"Blue"_s, {chrome}, Qt::blue);
    state().selectTheme(green);
    ResourceAppRow *chromeRow = row(u"appsWithAssetsSection"_s, chrome);
    ASSERT_TRUE(chromeRow);
    ASSERT_TRUE(waitUntil([&] { return !chromeRow->themeImage().isNull(); }));
    ASSERT_EQ(centre(chromeRow->themeImage()), QColor(Qt::green));

    // The test starts on green. The first step goes to a theme not shown before, the second
    // returns to one whose icon was already loaded, so both a first and a repeated showing are
    // covered.
    const struct
    {
        IconTheme theme;
        QColor expected;
        QColor previous;
    } switches[] = {{blue, Qt::blue, Qt::green}, {green, Qt::green, Qt::blue}};
    for (const auto &step : switches) {
        state().selectTheme(step.theme);
        settle();
        // The same row stands for the application in the new theme.
        ASSERT_EQ(row(u"appsWithAssetsSection"_s, chrome), chromeRow);
        // Right after the switch the image may be null while it loads, or already be the new one.
        // Only the previous theme's colour is wrong.
        if (!chromeRow->themeImage().isNull()) {
            EXPECT_NE(centre(chromeRow->themeImage()), step.previous);
        }
        // While the image loads the row may fall back to the application's red icon, so this
        // excludes the old colour without demanding the new one.
        EXPECT_NE(centre(chromeRow->shownIcon()), step.previous);
        ASSERT_TRUE(waitUntil([&] { return !chromeRow->themeImage().isNull(); }));
        EXPECT_EQ(centre(chromeRow->themeImage()), step.expected) << step.theme.id.toStdString();
    }
}

TEST_F(ThemeBrowserViewTest, WithoutAnyThemeTheListIsEmptyAndThePaneInvitesAChoice)
{
    // Cleared before the browser exists, so the view is built with no theme at all.
    state().setThemes({});
    browser();
    EXPECT_TRUE(browser().cards().isEmpty());
    EXPECT_FALSE(browser().resourcePreview());
    ASSERT_TRUE(browser().emptyState());
    EXPECT_TRUE(browser().emptyState()->isVisible());
    EXPECT_EQ(browser().emptyState()->title(), u"选择主题"_s);
    EXPECT_EQ(browser().emptyState()->message(), u"选择一个主题查看资源覆盖和缺失图标。"_s);
    const QWidget *list = child<QWidget>(&browser(), u"themeList"_s);
    // The list keeps its width between 300 and 360 even when it has no cards.
    EXPECT_GE(list->width(), 300);
    EXPECT_LE(list->width(), 360);

    // Themes coming back bring the pane back.
    state().setThemes(IconTheme::samples());
    settle();
    EXPECT_EQ(browser().cards().size(), 3);
    EXPECT_TRUE(browser().resourcePreview());
    // The placeholder is hidden and not deleted, since it is still queried here.
    EXPECT_FALSE(browser().emptyState()->isVisible());
}

TEST_F(ThemeBrowserViewTest, HeaderButtonsRunThePackagePanels)
{
    // Each queued cancel answers one panel, so one is set before each click. The requests stay in
    // click order, which the indices below rely on.
    panels.cancelNext();
    click(&browser(), u"importThemeButton"_s);
    panels.cancelNext();
    click(&browser(), u"exportExampleButton"_s);
    ASSERT_EQ(panels.requests().size(), 2);
    EXPECT_EQ(panels.requests()[0].kind, ScriptedPanels::Kind::openFolder);
    EXPECT_EQ(panels.requests()[1].kind, ScriptedPanels::Kind::saveLocation);
    EXPECT_EQ(panels.requests()[1].proposedName, u"example-theme.icontheme"_s);
}

TEST_F(ThemeBrowserViewTest, EveryControlAndTextReachesScreenReadersAndPicturesAreDrawn)
{
    app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    app(u"Applications/Slack.app"_s, slack, Qt::red);
    app(u"Applications/Spotify.app"_s, spotify, Qt::red);
    scan();
    state().setSelectedThemeID(u"glass-minimal"_s);
    browser();
    EXPECT_EQ(namelessAccessibleItems(&browser()), QStringList());
    EXPECT_TRUE(savePicture(browser().grab().toImage(), u"theme-browser-built-in"_s));
    // The narrowest workspace: the list keeps its least width, the metrics wrap.
    browser().resize(560, 720);
    settle();
    // At a total width of 560 the list stays at 300, leaving at most 260 for the pane.
    EXPECT_EQ(child<QWidget>(&browser(), u"themeList"_s)->width(), 300);
    EXPECT_TRUE(savePicture(browser().grab().toImage(), u"theme-browser-narrow"_s));
    browser().resize(1000, 720);
    settle();

    const IconTheme green =
        installPackage(u"green-theme"_s, u"Green"_s, {chrome, slack, u"com.example.absent"_s}, QColor(40, 160, 90));
    state().selectTheme(green);
    settle();
    ResourceAppRow *chromeRow = row(u"appsWithAssetsSection"_s, chrome);
    ASSERT_TRUE(chromeRow);
    ASSERT_TRUE(waitUntil([&] { return !chromeRow->themeImage().isNull(); }));
    // Waiting for Chrome's row alone could leave Slack's icon half way, so all reads are finished
    // before the picture is taken.
    finishReads();
    EXPECT_EQ(namelessAccessibleItems(&browser()), QStringList());
    const QImage picture = browser().grab().toImage();
    EXPECT_TRUE(savePicture(picture, u"theme-browser-package"_s));
    // The row's icon square shows the package's colour.
    const QPoint iconCentre = child<QWidget>(chromeRow, u"rowIcon"_s)->mapTo(&browser(), QPoint(16, 16));
    // Widget positions are in logical units while the grabbed image is in device pixels. At a
    // ratio of 2, the point (100, 50) is pixel (200, 100). The tolerance of 3 allows for small
    // differences from drawing.
    EXPECT_TRUE(sameColour(picture.pixelColor(iconCentre * picture.devicePixelRatio()), QColor(40, 160, 90), 3));
}

} // namespace

/*
 * Tests the detail pane by building it over a state, changing that state or clicking buttons, and
 * reading labels, boxes and buttons back by object name. The pane is handed just the state, so a
 * change made there has to reach the widgets without a further call from the test. Button clicks
 * go the other way and are checked through the state's pending requests and messages.
 * AppListFixture has scanned its applications before a test body starts; the last test leaves that
 * scan out to see the empty pane.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/AppListFixture.h"
#include "ui/WidgetPicture.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/SmallThemeCard.h"
#include "ui/kit/StyledButton.h"
#include "ui/main/AppDetailIconView.h"
#include "ui/main/AppDetailView.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::AppListFixture;

class AppDetailTest : public AppListFixture
{
protected:
    QString shownName(const AppDetailView &pane) const { return child<ElidedLabel>(pane, u"detailName"_s)->text(); }
    StyledButton *button(const AppDetailView &pane, const QString &name) const
    {
        return child<StyledButton>(pane, name);
    }
    // The record as the state holds it now, with a field changed.
    template <typename Change>
    void patch(const QString &bundleIdentifier, Change change)
    {
        // Works on a copy of the list and sets it back whole, so the pane learns of the change
        // through setApps(). An identifier that matches no record changes nothing in the list but
        // still sets it.
        QList<AppIconRecord> apps = state().apps();
        for (AppIconRecord &app : apps) {
            if (app.bundleIdentifier == bundleIdentifier)
                change(app);
        }
        state().setApps(apps);
    }
};

TEST_F(AppDetailTest, ShowsTheSelectedApplicationOrElseTheFirstOne)
{
    AppDetailView pane(&state());
    // isVisible() is false for a child of a window that is not shown, so the pane is shown before
    // visibility is checked.
    showAt(pane, AppDetailView::columnWidth, 900);
    EXPECT_EQ(pane.width(), 360);
    EXPECT_TRUE(pane.scrollArea()->isVisible());
    EXPECT_FALSE(pane.emptyState()->isVisible());

    const AppIconRecord beta = record(u"com.example.beta"_s);
    state().select(beta);
    EXPECT_EQ(shownName(pane), u"Beta"_s);
    EXPECT_EQ(child<ElidedLabel>(pane, u"detailBundleIdentifier"_s)->text(), u"com.example.beta"_s);
    EXPECT_EQ(child<ElidedLabel>(pane, u"detailVersion"_s)->text(), u"版本 1.0"_s);
    EXPECT_EQ(child<AppDetailIconView>(pane, u"detailCurrentIcon"_s)->icon(), beta.icon);

    // No choice yet: the first scanned application, even when the filter hides its row.
    state().setSelectedAppID(std::nullopt);
    state().setSelectedFilter(CompatibilityStatus::systemProtected);
    EXPECT_EQ(shownName(pane), state().apps().first().name);

    // An id that names no scanned application shows the empty state.
    state().setSelectedAppID(u"gone|/nowhere"_s);
    EXPECT_TRUE(pane.emptyState()->isVisible());
    EXPECT_FALSE(pane.scrollArea()->isVisible());
}

TEST_F(AppDetailTest, TheOriginalIconColumnAppearsOnlyWithAnOriginalIcon)
{
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    // The pointer is used again after the patch, so the pane has to hide this widget and not
    // delete it.
    QWidget *original = child<QWidget>(pane, u"detailOriginalIcon"_s);
    const AppIconRecord alpha = record(u"com.example.alpha"_s);
    // ASSERT and not EXPECT, because the optional is dereferenced below.
    ASSERT_TRUE(alpha.originalIcon);
    state().select(alpha);
    EXPECT_TRUE(original->isVisible());
    EXPECT_EQ(child<AppDetailIconView>(pane, u"detailOriginalIcon"_s)->icon(), *alpha.originalIcon);

    // The selection stays on alpha while its record changes, so the pane has to follow the
    // application list as well as the selected id.
    patch(u"com.example.alpha"_s, [](AppIconRecord &app) { app.originalIcon.reset(); });
    EXPECT_FALSE(original->isVisible());
    EXPECT_TRUE(child<QWidget>(pane, u"detailCurrentIcon"_s)->isVisible());
}

TEST_F(AppDetailTest, TheStatusDecidesTheNoteAndTheActions)
{
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    // The locked application differs from alpha in its title alone and keeps both actions; the
    // system one gets the lock symbol and has them off.
    const struct
    {
        QString bundleIdentifier;
        QString symbol;
        QString title;
        bool actions;
    } cases[] = {
        {u"com.example.alpha"_s, u"checkmark"_s, u"可替换"_s, true},
        {u"com.example.locked"_s, u"checkmark"_s, u"需权限"_s, true},
        {u"com.example.system"_s, u"lock.fill"_s, u"系统保护"_s, false},
    };
    for (const auto &entry : cases) {
        const AppIconRecord app = record(entry.bundleIdentifier);
        state().select(app);
        // Looked up again in each round, so the checks do not depend on whether the pane keeps its
        // box or builds a new one.
        const InfoBox *box = child<InfoBox>(pane, u"compatibilityBox"_s);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->symbolName(), entry.symbol);
        EXPECT_EQ(box->title(), entry.title);
        EXPECT_EQ(box->message(), explanation(app.compatibility));
        // findChildren() also returns hidden widgets, so a box left over from the previous
        // application would make this 2.
        EXPECT_EQ(pane.findChildren<InfoBox *>(u"compatibilityBox"_s).size(), 1);
        EXPECT_EQ(child<InfoBox>(pane, u"reapplyNoteBox"_s)->title(), u"更新后可重新应用"_s);
        EXPECT_EQ(button(pane, u"chooseIconButton"_s)->isEnabled(), entry.actions);
        EXPECT_EQ(button(pane, u"restoreDefaultButton"_s)->isEnabled(), entry.actions);
        // Nothing saved yet: re-applying is off for every application.
        EXPECT_FALSE(button(pane, u"reapplyButton"_s)->isEnabled());
        EXPECT_EQ(button(pane, u"reapplyButton"_s)->text(), u"重新应用 已保存配置"_s);
    }

    // A protected application's buttons do not respond.
    QTest::mouseClick(button(pane, u"chooseIconButton"_s), Qt::LeftButton);
    QTest::mouseClick(button(pane, u"restoreDefaultButton"_s), Qt::LeftButton);
    // The loop left the system application selected. No answer is queued, so a panel opened by
    // mistake would also fail in ScriptedPanels.
    EXPECT_TRUE(panels.requests().isEmpty());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(state().pendingRestoreApp());
}

TEST_F(AppDetailTest, TheButtonsCallTheirOperationsForTheShownApplication)
{
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    const AppIconRecord beta = record(u"com.example.beta"_s);
    state().select(beta);

    // Nothing saved: restoring is refused with the state's message.
    QTest::mouseClick(button(pane, u"restoreDefaultButton"_s), Qt::LeftButton);
    EXPECT_FALSE(state().pendingRestoreApp());
    EXPECT_TRUE(state().lastErrorMessage());

    // The answer has to be queued before the click, because the panel is opened and answered
    // before mouseClick() returns.
    panels.answer(png(u"choice.png"_s, Qt::yellow));
    QTest::mouseClick(button(pane, u"chooseIconButton"_s), Qt::LeftButton);
    ASSERT_TRUE(state().pendingIconReplacement());
    EXPECT_EQ(state().pendingIconReplacement()->app, beta);
    // Choosing a file leaves just a pending replacement; confirming it gives beta the saved icon
    // that re-applying and restoring need.
    state().confirmIconReplacement(*state().pendingIconReplacement());

    // The patched record reaches the pane at once: a custom icon sets no theme name.
    StyledButton *reapply = button(pane, u"reapplyButton"_s);
    EXPECT_TRUE(reapply->isEnabled());
    EXPECT_EQ(reapply->text(), u"重新应用 已保存配置"_s);
    EXPECT_EQ(child<InfoBox>(pane, u"compatibilityBox"_s)->title(), u"可能需刷新"_s);

    // Cleared so that the check below sees the message from re-applying and not one left by the
    // confirmation.
    state().setSuccessMessage(std::nullopt);
    QTest::mouseClick(reapply, Qt::LeftButton);
    EXPECT_TRUE(state().successMessage()) << state().lastErrorMessage().value_or(QString()).toStdString();

    QTest::mouseClick(button(pane, u"restoreDefaultButton"_s), Qt::LeftButton);
    ASSERT_TRUE(state().pendingRestoreApp());
    // Ids are compared and not whole records, because beta was copied before the replacement
    // changed its record.
    EXPECT_EQ(state().pendingRestoreApp()->id, beta.id);

    // The button pointer from above is read again, so the pane has to change the button's text and
    // keep the button.
    patch(u"com.example.beta"_s, [](AppIconRecord &app) { app.appliedThemeName = u"Black Mono"_s; });
    EXPECT_EQ(reapply->text(), u"重新应用 Black Mono"_s);
}

TEST_F(AppDetailTest, RecommendsTheBuiltInThemesWhateverIsInstalled)
{
    AppDetailView pane(&state());
    // A renamed copy of the third sample becomes the whole theme list, so a pane that read the
    // state's themes would show that one name instead of the three expected.
    IconTheme replaced = IconTheme::samples().at(2);
    replaced.name = u"Installed Package"_s;
    state().setThemes({replaced});
    QStringList shown;
    for (const SmallThemeCard *card : pane.findChildren<SmallThemeCard *>())
        shown << card->theme().name;
    EXPECT_EQ(shown, (QStringList{u"Glass Minimal"_s, u"Black Mono"_s, u"Color Round"_s}));
}

TEST_F(AppDetailTest, OutsideTextIsShownAsTyped)
{
    const AppIconRecord markup = markupApp();
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    state().select(markup);
    // The laid-out lines are read instead of text(), which could return the tags untouched even if
    // the label treated them as markup.
    EXPECT_EQ(child<ElidedLabel>(pane, u"detailName"_s)->visibleLines(), QStringList{u"<b>x</b>"_s});
    EXPECT_EQ(child<ElidedLabel>(pane, u"detailBundleIdentifier"_s)->visibleLines(),
              QStringList{u"a.<i>b</i>"_s});
    EXPECT_EQ(child<ElidedLabel>(pane, u"detailVersion"_s)->visibleLines(), QStringList{u"版本 <u>2</u>"_s});
}

TEST_F(AppDetailTest, ALongNameTakesTwoLinesAndTheIdentifierOne)
{
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    state().select(record(u"com.example.alpha"_s));
    patch(u"com.example.alpha"_s, [](AppIconRecord &app) {
        app.name = u"A Very Long Application Name That Goes On And On Past Two Lines"_s;
        app.bundleIdentifier = u"com.example.a.very.long.bundle.identifier.alpha"_s;
    });
    // Lets the layout caused by the longer texts run before lines and heights are measured.
    QApplication::processEvents();
    const ElidedLabel *name = child<ElidedLabel>(pane, u"detailName"_s);
    const ElidedLabel *identifier = child<ElidedLabel>(pane, u"detailBundleIdentifier"_s);
    EXPECT_EQ(name->visibleLines().size(), 2);
    // heightForWidth() is what the text needs at the current width; a lower label would cut off
    // the second line.
    EXPECT_GE(name->height(), name->heightForWidth(name->width()));
    EXPECT_TRUE(name->isElided());
    EXPECT_EQ(identifier->visibleLines().size(), 1);
    EXPECT_TRUE(identifier->isElided());
    testing::savePicture(pane.grab().toImage(), u"app-detail-long-name"_s);
}

TEST_F(AppDetailTest, EveryTextAndButtonHasANameAndThePaneIsPictured)
{
    AppDetailView pane(&state());
    showAt(pane, AppDetailView::columnWidth, 900);
    state().select(record(u"com.example.alpha"_s));
    // Comparing with an empty list, instead of asking whether it is empty, prints the nameless
    // items on failure.
    EXPECT_EQ(testing::namelessAccessibleItems(&pane), QStringList());
    testing::savePicture(pane.grab().toImage(), u"app-detail"_s);
    state().select(record(u"com.example.system"_s));
    testing::savePicture(pane.grab().toImage(), u"app-detail-protected"_s);
}

// Derives from StateFixture directly and so skips the applications and the scan that
// AppListFixture::SetUp() adds.
class AppDetailBeforeScanTest : public testing::StateFixture
{
};

TEST_F(AppDetailBeforeScanTest, ShowsTheEmptyStateUntilAnApplicationIsScanned)
{
    AppDetailView pane(&state());
    // showAt() belongs to AppListFixture, so the pane is sized and shown by hand.
    pane.resize(AppDetailView::columnWidth, 700);
    pane.show();
    EXPECT_TRUE(pane.emptyState()->isVisible());
    EXPECT_EQ(pane.emptyState()->title(), u"选择一个应用"_s);
    EXPECT_EQ(pane.emptyState()->message(), u"扫描完成后，在左侧列表中选择应用查看详情。"_s);
    EXPECT_EQ(testing::namelessAccessibleItems(&pane), QStringList());
    testing::savePicture(pane.grab().toImage(), u"app-detail-empty"_s);
}

} // namespace
} // namespace sorvella

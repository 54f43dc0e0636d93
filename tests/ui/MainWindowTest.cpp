/*
 * Checks the main window from outside: its size limits, its columns per section, its progress
 * panel, its accessible texts and the repainting of a changed icon. The tests put application
 * bundles in place with app() or a BundleSpec, open the window with showWindow() and drive it
 * through state(), then read widgets, pixels or the accessibility tree. Bundles have to exist
 * before showWindow(), because the scan that showing sets off is what fills the list. settle()
 * stands between most changes and the reading of their effect.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"
#include "ui/WindowFixture.h"
#include "ui/kit/RoundedIconView.h"
#include "ui/main/AppListColumns.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListView.h"
#include "ui/main/ApplicationSetup.h"
#include "ui/main/MainWorkspaceView.h"
#include "ui/main/OperationProgressPanel.h"
#include "ui/main/RuntimeAppIcon.h"
#include "ui/main/SidebarView.h"
#include "ui/main/WindowPresenter.h"

#include "support/BundleFactory.h"

#include <QAccessibleActionInterface>
#include <QFontInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTranslator>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class MainWindowTest : public WindowFixture
{
};

} // namespace

TEST_F(MainWindowTest, IsTitledAndNeverSmallerThanItsMinimum)
{
    showWindow();
    EXPECT_EQ(window().windowTitle(), u"Sorvella"_s);
    EXPECT_EQ(window().minimumSize(), QSize(1240, 760));
    // 800 by 500 is under the minimum both ways, so the window stays at 1240 by 760; 1600 by 1000
    // is above it and is taken as asked.
    window().resize(800, 500);
    EXPECT_EQ(window().size(), QSize(1240, 760));
    window().resize(1600, 1000);
    EXPECT_EQ(window().size(), QSize(1600, 1000));
    EXPECT_FALSE(window().windowIcon().isNull());
    // No menu, so no command opens a second window.
    EXPECT_TRUE(window().findChildren<QMenuBar *>().isEmpty());
}

TEST_F(MainWindowTest, TheRuntimeIconIsATileOnATransparentCanvas)
{
    const QImage icon = makeRuntimeAppIcon();
    // Stops here on any other size, because the sample points below are fixed pixel positions on a
    // canvas of 512.
    ASSERT_EQ(icon.size(), QSize(512, 512));
    savePicture(icon, u"runtime-icon"_s);

    // Outside the tile: the canvas edge band and the cut-away rounded corners.
    for (const QPoint outside : {QPoint(0, 0), QPoint(511, 511), QPoint(20, 256), QPoint(256, 492), QPoint(60, 60),
                                 QPoint(451, 60), QPoint(60, 451), QPoint(451, 451)}) {
        SCOPED_TRACE(::testing::PrintToString(outside));
        // Alpha alone is compared, as a fully transparent pixel has no colour to speak of. The
        // points with 60 and 451 mirror each other (511 - 60 = 451), one per corner: well inside
        // the canvas, yet still beyond the tile's curve.
        EXPECT_EQ(qAlpha(icon.pixel(outside)), 0);
    }
    EXPECT_TRUE(sameColour(icon.pixelColor(90, 256), QColor::fromRgbF(0.05f, 0.58f, 0.53f), 1));
    EXPECT_TRUE(sameColour(icon.pixelColor(256, 300), Qt::white, 1)) << "the plus";
    // The bar lies in the upper half, a lighter band over the tile.
    const QColor bar = icon.pixelColor(140, 170);
    // The bare tile has a green of about 148 (0.58 of 255), so a value above 160 needs something
    // lighter painted over it. The full alpha shows that the band is blended onto the tile and
    // does not cut through it.
    EXPECT_GT(bar.green(), 160);
    EXPECT_EQ(bar.alpha(), 255);
    // The same column further down is plain tile again, so the band does not run over the whole
    // height.
    EXPECT_TRUE(sameColour(icon.pixelColor(140, 340), QColor::fromRgbF(0.05f, 0.58f, 0.53f), 1));
}

TEST_F(MainWindowTest, ShowingItScansOnceAndShowingItAgainWithAFilledListDoesNot)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    // The spy has to listen before the window is shown, or it would miss the start of the scan.
    QSignalSpy scanning(&state(), &AppState::isScanningChanged);
    showWindow();
    EXPECT_EQ(state().apps().size(), 1);
    // One scan makes two changes: the flag goes up, then down again.
    EXPECT_EQ(scanning.count(), 2);

    window().hide();
    window().show();
    settle();
    EXPECT_FALSE(state().isScanning());
    // The count is the real proof. A second scan that had already finished would leave
    // isScanning() false as well, but would have raised the count to 4.
    EXPECT_EQ(scanning.count(), 2);
}

TEST_F(MainWindowTest, TheDetailColumnIsThereInTheApplicationsSectionOnly)
{
    showWindow();
    settle();
    EXPECT_EQ(window().sidebar()->width(), 224);
    EXPECT_GE(window().workspace()->width(), 520);
    ASSERT_TRUE(window().detailColumn());
    EXPECT_EQ(window().detailColumn()->width(), 360);
    // The three columns fill the window without a gap: 1240 - 224 - 360 leaves 656 for the
    // workspace, which is above its lower bound of 520.
    EXPECT_EQ(window().sidebar()->width() + window().workspace()->width() + window().detailColumn()->width(), 1240);

    for (SidebarSection section : {SidebarSection::themes, SidebarSection::library, SidebarSection::reapply,
                                   SidebarSection::settings}) {
        state().setSelectedSection(section);
        settle();
        EXPECT_EQ(window().detailColumn(), nullptr);
        // The workspace takes over the width of the missing column: 1016 instead of 656.
        EXPECT_EQ(window().workspace()->width(), 1240 - 224);
    }
    // Going back has to bring the column back, so its removal must not be final.
    state().setSelectedSection(SidebarSection::apps);
    settle();
    EXPECT_TRUE(window().detailColumn());
}

TEST_F(MainWindowTest, LongOperationsShowTheirProgressWithoutAModal)
{
    showWindow();
    OperationProgressPanel *panel = window().progressPanel();
    EXPECT_FALSE(panel->isVisible());

    // The signal is emitted by hand, so no operation runs and the test alone decides when a step
    // is reached: 1 of 3 opens the panel, 3 of 3 closes it.
    Q_EMIT state().operationProgress(u"正在应用主题"_s, 1, 3);
    settle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), u"正在应用主题 1 / 3"_s);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The panel does not go through the presenter, which leaves the presenter free for the alert
    // below.
    EXPECT_FALSE(window().presenter()->presentedKind());
    EXPECT_EQ(namelessAccessibleItems(&window()), QStringList());
    savePicture(window().grab().toImage(), u"window-progress"_s);

    // An alert raised meanwhile is presented as ever.
    state().setSuccessMessage(u"好了。"_s);
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"operationDoneAlert"_s);

    // A step count equal to the total ends the panel. The alert has not been answered at this
    // point, so the panel must close without waiting for it.
    Q_EMIT state().operationProgress(u"正在应用主题"_s, 3, 3);
    settle();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, EverySectionNamesEachVisibleTextAndControl)
{
    // With one application in place, the list has a row whose texts and controls are checked too.
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    showWindow();
    for (SidebarSection section : allCases<SidebarSection>()) {
        SCOPED_TRACE(rawText(section).toStdString());
        state().setSelectedSection(section);
        settle();
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the items that have no name.
        EXPECT_EQ(namelessAccessibleItems(&window()), QStringList());
        savePicture(window().grab().toImage(), u"window-"_s + rawText(section));
    }
}

// Assistive technology reads a tooltip as its control's description, presses
// a row's button through the row's own interface and stops wherever a widget
// takes the focus; each must come to what the screen shows and a click does.
TEST_F(MainWindowTest, WhatAssistiveTechnologyReadsAndPressesIsWhatTheScreenShows)
{
    const QString markupName = u"<b>x</b>"_s;
    // Outside texts that Qt would take for markup: an application's name and a folder's.
    supportDirectory = temp.filePath(u"<b>support"_s);
    // The bundle is described field by field because its display name has to be the markup text,
    // which the app() calls here do not set.
    BundleSpec markupApp;
    markupApp.location = u"Applications/Markup.app"_s;
    markupApp.bundleIdentifier = u"com.example.markup"_s;
    markupApp.name = markupName;
    bundles.makeBundle(markupApp);
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    showWindow();
    // The answer is laid ready first, because the import asks for its files as soon as it is
    // called. This is the first panel request of the test; the count checked further down includes
    // it.
    panels.answerFiles({png(u"picture.png"_s, Qt::blue)});
    state().importLibraryIcons();
    ASSERT_EQ(state().libraryItems().size(), 1);
    // The import leaves an alert behind. Every one is dismissed here, so that the readings below
    // work on the window itself.
    while (QDialog *alert = presented())
        alert->reject();

    // Fetches the interface that Qt gives to assistive technology, so that a reading takes the
    // same path and does not rely on the widget's own getters.
    const auto accessible = [](QWidget *widget) {
        EXPECT_TRUE(widget);
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    };
    // Brings up a section with a given application selected. The selection matters beyond the
    // list: the library card's button names the selected application as its target.
    const auto show = [this](SidebarSection section, const QString &selectedIdentifier) {
        state().setSelectedSection(section);
        state().setSelectedAppID(listed(selectedIdentifier)->id);
        settle();
    };
    // One line of the table: heard is run only in the loop at the end, since it switches sections
    // and presses buttons, while shown is worked out as the table is built.
    struct Reading
    {
        const char *what;
        std::function<QString()> heard;
        QString shown;
    };
    const Reading readings[] = {
        {"the description of a library card's 应用 aimed at an application named as markup",
         [&] {
             show(SidebarSection::library, u"com.example.markup"_s);
             return accessible(find(u"libraryCardApplyButton"_s))->text(QAccessible::Description);
         },
         u"应用到 "_s + markupName},
        {"the description of the settings' box of a folder named as markup",
         [&] {
             show(SidebarSection::settings, u"com.example.markup"_s);
             return accessible(find(u"configurationFolderBox"_s))->text(QAccessible::Description);
         },
         state().configurationFolderPath()},
        {"the application the detail pane names once another row's 替换 is pressed",
         [&] {
             show(SidebarSection::apps, u"com.example.alpha"_s);
             auto *list = find<AppListView>(u"appList"_s);
             // The row is looked up by record, so the test does not depend on how the list is
             // sorted. Below, child(row) is the row's interface and child(0) the button in it.
             const int row = list->model()->rowOf(listed(u"com.example.markup"_s)->id);
             QAccessibleInterface *replace = accessible(list->listView())->child(row)->child(0);
             EXPECT_EQ(replace->text(QAccessible::Name), u"替换"_s);
             // The press opens a file panel. Cancelling it keeps a replacement from starting, so
             // the selected row is the only effect left to read.
             panels.cancelNext();
             replace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             settle();
             // One request came from the library import above and one from this press.
             EXPECT_EQ(panels.requests().size(), 2) << "the press asks for a picture";
             return accessible(find(u"detailName"_s))->text(QAccessible::Name);
         },
         markupName},
        {"the Tab stop of the detail column's scroll area, which draws no ring",
         [&] {
             show(SidebarSection::apps, u"com.example.alpha"_s);
             // The state is turned into words so that it fits the table's comparison of texts.
             return accessible(find(u"appDetailScroll"_s))->state().focusable ? u"a Tab stop"_s : u"none"_s;
         },
         u"none"_s},
    };
    for (const Reading &reading : readings) {
        SCOPED_TRACE(reading.what);
        EXPECT_EQ(reading.heard(), reading.shown);
    }
}

TEST_F(MainWindowTest, ANewIconOnARecordShowsInItsRowAndTheDetailPaneWithoutARescan)
{
    // Alpha is the record that changes; Beta, in another colour, shows that its neighbour is left
    // alone.
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::red);
    app(u"Applications/Beta.app"_s, u"com.example.beta"_s, Qt::green);
    showWindow();
    auto *list = find<AppListView>(u"appList"_s);
    ASSERT_TRUE(list);
    QList<AppIconRecord> apps = state().apps();
    ASSERT_EQ(apps.size(), 2);
    // The order of the scanned records is not assumed. With two of them, 1 - alpha is the index of
    // the other.
    const qsizetype alpha = apps.first().bundleIdentifier == u"com.example.alpha"_s ? 0 : 1;
    state().select(apps.at(alpha));
    settle();

    // The middle of a row's icon, as the list paints it now.
    const auto rowIconColour = [list](const QString &id) {
        // visualRect() counts from the viewport's corner, so the viewport is grabbed below and not
        // the whole view, whose frame or header would shift the point.
        const QRect row = list->listView()->visualRect(list->model()->index(list->model()->rowOf(id)));
        const QRect cell = AppListColumns::cells(row).app;
        const QImage picture = list->listView()->viewport()->grab().toImage();
        return picture.pixelColor(cell.left() + 19, cell.center().y());
    };
    const auto currentIconColour = [this] {
        QWidget *icon = find<RoundedIconView>(u"detailCurrentIcon"_s);
        return icon ? icon->grab().toImage().pixelColor(48, 48) : QColor();
    };
    const QString alphaID = apps.at(alpha).id;
    const QString betaID = apps.at(1 - alpha).id;
    // Both places must be red to begin with; otherwise the blue found later would not prove a
    // change.
    ASSERT_TRUE(sameColour(rowIconColour(alphaID), Qt::red, 2)) << rowIconColour(alphaID).name().toStdString();
    ASSERT_TRUE(sameColour(currentIconColour(), Qt::red, 2)) << currentIconColour().name().toStdString();

    QImage blue(64, 64, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    // Both spies start after the first scan has filled the list, so they count only what setApps()
    // causes.
    QSignalSpy scanning(&state(), &AppState::isScanningChanged);
    QSignalSpy changes(list->model(), &QAbstractItemModel::dataChanged);
    // Only the picture is exchanged. The record keeps its id, and the whole list is handed back,
    // so the model itself has to find the row that differs.
    apps[alpha].icon = IconImage(QSizeF(32, 32), {blue});
    state().setApps(apps);
    settle();

    EXPECT_TRUE(sameColour(rowIconColour(alphaID), Qt::blue, 2)) << rowIconColour(alphaID).name().toStdString();
    EXPECT_TRUE(sameColour(currentIconColour(), Qt::blue, 2)) << currentIconColour().name().toStdString();
    EXPECT_TRUE(sameColour(rowIconColour(betaID), Qt::green, 2)) << rowIconColour(betaID).name().toStdString();
    // Checked with an assertion that stops the test, because the next line reads the first entry.
    // A model reset would not emit this signal at all.
    ASSERT_EQ(changes.count(), 1) << "only the changed record's row";
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), list->model()->rowOf(alphaID));
    EXPECT_EQ(scanning.count(), 0);
}

// Does without the window fixture, because prepareApplication() changes the whole process: its
// font, translators and icon. Each of these is put back at the end.
TEST(MainWindowApplicationSetupTest, StandardDialogsSpeakChineseAndTextsUseTheCjkFont)
{
    const QFont before = QApplication::font();
    prepareApplication(*qApp);
    // QFontInfo tells which font the system really matched, whereas QFont would only repeat the
    // family asked for.
    EXPECT_TRUE(QFontInfo(QApplication::font()).family().contains(u"Noto Sans CJK"_s))
        << QFontInfo(QApplication::font()).family().toStdString();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"取消"_s);
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    // Leave the process as the other tests expect it.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        // The translators can be found as children of the application object. Each is taken out of
        // use before it is deleted.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QApplication::setFont(before);
    QApplication::setWindowIcon(QIcon());
}

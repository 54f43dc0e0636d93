/*
 * Follows one application through the main window, from the scan to a replaced icon and back to
 * its default. Simulated clicks and keys drive each step, and the result is checked in the state,
 * in the widgets and in the icon on disk. The fixture helpers turn a bundle identifier into a
 * record id, a model row and then a rectangle to click. The steps build on each other: the filter,
 * the selection and the replaced icon of one step are the starting point of the next, so their
 * order matters.
 */
#include "ui/WidgetPicture.h"
#include "ui/WindowFixture.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class MainWindowRoadTest : public WindowFixture
{
protected:
    AppListView *list() { return find<AppListView>(u"appList"_s); }

    // Reads the list's model rather than the state, so the filter and the search text take effect
    // in the result.
    QStringList shownIdentifiers()
    {
        QStringList identifiers;
        for (const AppIconRecord &shown : list()->model()->apps())
            identifiers << shown.bundleIdentifier;
        return identifiers;
    }

    // The rectangle is in viewport coordinates, as clickInList() needs it. The identifier must
    // belong to a known record, since the lookup is dereferenced; a record that is filtered out is
    // reported here, but the helper still goes on.
    QRect rowRect(const QString &bundleIdentifier)
    {
        const int row = list()->model()->rowOf(listed(bundleIdentifier)->id);
        EXPECT_GE(row, 0) << bundleIdentifier.toStdString();
        return list()->listView()->visualRect(list()->model()->index(row));
    }

    void clickInList(QPoint at)
    {
        // An item view takes its mouse events on the viewport, not on the view widget itself.
        QTest::mouseClick(list()->listView()->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    QString rowText(const QString &bundleIdentifier)
    {
        const int row = list()->model()->rowOf(listed(bundleIdentifier)->id);
        return list()->model()->index(row).data(Qt::DisplayRole).toString();
    }
};

} // namespace

TEST_F(MainWindowRoadTest, ScanFilterSearchSelectReplaceConfirmAndRestore)
{
    // Three replaceable applications and one under System that counts as protected: the scan lists
    // 4, and the supported filter leaves 3.
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::red);
    app(u"Applications/Tools/Alpine.app"_s, u"com.example.alpine"_s, Qt::green);
    app(u"home/Applications/Beta.app"_s, u"com.example.beta"_s, Qt::yellow);
    app(u"System/Applications/Almanac.app"_s, u"com.example.almanac"_s, Qt::gray);
    showWindow();
    ASSERT_EQ(state().apps().size(), 4);

    click(find<QAbstractButton>(u"filterChip_supported"_s));
    EXPECT_EQ(shownIdentifiers().size(), 3) << "the protected application is filtered out";
    auto *search = find<QLineEdit>(u"headerSearchField"_s);
    // A widget only reports focus while its window is the active one, so the window is activated
    // before the field is focused.
    QApplication::setActiveWindow(&window());
    search->setFocus();
    QTest::keyClicks(search, u"alp"_s);
    settle();
    // The table refilters under the typing without taking the field's focus or cursor.
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->cursorPosition(), 3);
    // Beta does not contain the typed text, and Almanac is already gone through the filter.
    EXPECT_EQ(shownIdentifiers(), (QStringList{u"com.example.alpha"_s, u"com.example.alpine"_s}));

    // Alpine is selected first, so that the next click on Alpha has to change the selection. That
    // click lands near the row's left end instead of its centre.
    clickInList(rowRect(u"com.example.alpine"_s).center());
    EXPECT_EQ(state().selectedAppID(), listed(u"com.example.alpine"_s)->id);
    clickInList(rowRect(u"com.example.alpha"_s).topLeft() + QPoint(60, 20));
    EXPECT_EQ(state().selectedAppID(), listed(u"com.example.alpha"_s)->id);
    EXPECT_EQ(find<ElidedLabel>(u"detailName"_s)->text(), u"Alpha"_s);

    const QString chosen = png(u"chosen.png"_s, Qt::blue, 256);
    // The answer is laid down before the click, because the click itself opens the file panel and
    // needs the reply at once.
    panels.answer(chosen);
    const AppIconRecord alphaRecord = *listed(u"com.example.alpha"_s);
    // The button is found by position: the delegate works out its rectangle from the row's
    // rectangle and the record.
    clickInList(list()->delegate()->buttonRect(rowRect(u"com.example.alpha"_s), alphaRecord).center());
    ASSERT_EQ(panels.requests().size(), 1);
    EXPECT_EQ(panels.requests().first().kind, ScriptedPanels::Kind::openImageFile);

    QDialog *sheet = presented();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), u"iconReplacementPreviewSheet"_s);
    auto *target = sheet->findChild<QWidget *>(u"sheetTarget"_s);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->accessibleName(), u"将应用到：Alpha"_s);
    savePicture(window().grab().toImage(), u"road-sheet-window"_s);
    savePicture(sheet->grab().toImage(), u"road-sheet"_s);

    answer(u"confirmReplacementButton"_s);
    auto *done = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->objectName(), u"operationDoneAlert"_s);
    EXPECT_EQ(done->informativeText(), u"已替换 Alpha 的图标。Dock 或 Finder 可能需要刷新缓存。"_s);
    // Either outcome is fine: the closed sheet is already deleted, or it still exists as a hidden
    // child of the window.
    EXPECT_TRUE(window().findChildren<QDialog *>(u"iconReplacementPreviewSheet"_s).isEmpty()
                || !window().findChild<QDialog *>(u"iconReplacementPreviewSheet"_s)->isVisible());
    answer(u"acknowledgeButton"_s);
    EXPECT_EQ(presented(), nullptr);

    // The row leaves the "可替换" filter; under every status it shows its new badge.
    click(find<QAbstractButton>(u"filterChip_all"_s));
    EXPECT_TRUE(rowText(u"com.example.alpha"_s).contains(u"可能需刷新"_s)) << rowText(u"com.example.alpha"_s).toStdString();
    EXPECT_EQ(listed(u"com.example.alpha"_s)->compatibility, CompatibilityStatus::mayNeedRefresh);
    EXPECT_TRUE(hasCustomIcon(alpha));
    // Alpha was created with a red icon and the chosen picture is blue, so the colour tells which
    // icon is in place.
    EXPECT_TRUE(sameColour(shownColor(alpha), Qt::blue, 2));
    savePicture(window().grab().toImage(), u"road-replaced"_s);

    // Restoring acts on Alpha, which is still selected from the click in the list.
    click(find<QAbstractButton>(u"restoreDefaultButton"_s));
    QDialog *confirmation = presented();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->objectName(), u"restoreConfirmation"_s);
    answer(u"confirmRestoreButton"_s);
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"operationDoneAlert"_s);
    answer(u"acknowledgeButton"_s);
    // Both checks are needed: the custom icon is gone, and the original red one shows again.
    EXPECT_FALSE(hasCustomIcon(alpha));
    EXPECT_TRUE(sameColour(shownColor(alpha), Qt::red, 2));
    EXPECT_EQ(listed(u"com.example.alpha"_s)->compatibility, CompatibilityStatus::supported);
    EXPECT_TRUE(rowText(u"com.example.alpha"_s).contains(u"可替换"_s));
}

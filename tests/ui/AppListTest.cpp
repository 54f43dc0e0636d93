/*
 * Tests the application table with state changes, mouse and key events and accessibility actions,
 * then compares its model, its highlighted row and the state. Filter, search and selection live in
 * the state and the table follows them; clicks and keys travel the other way, from the list view
 * to the state. Pressing a row's replace button opens an image panel, whose answer a test queues
 * beforehand, and ends in a pending replacement. Row and button rectangles are computed from the
 * current rows, so they have to be asked for again after the rows or the size change.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/AppListFixture.h"
#include "ui/WidgetPicture.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/StyledButton.h"
#include "ui/main/AppListColumns.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppListView.h"
#include "ui/main/FilterBarView.h"

#include <QGuiApplication>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeySequence>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::AppListFixture;

// The helpers go from a bundle identifier to a row, so the tests do not depend on the order in
// which the scan lists the applications.
class AppListTest : public AppListFixture
{
protected:
    // Gives bundle identifiers, not record ids, in the order of the model's rows.
    QStringList shownIDs(const AppListView &list) const
    {
        QStringList ids;
        for (const AppIconRecord &app : list.model()->apps())
            ids << app.bundleIdentifier;
        return ids;
    }
    // The rectangle is in viewport coordinates, and the application has to pass the current filter
    // to have a row. A missing row is reported with EXPECT, since a fatal assertion cannot be used
    // in a function that returns a value.
    QRect rowRect(const AppListView &list, const QString &bundleIdentifier) const
    {
        const int row = list.model()->rowOf(record(bundleIdentifier).id);
        EXPECT_GE(row, 0) << bundleIdentifier.toStdString();
        return list.listView()->visualRect(list.model()->index(row));
    }
    // The button is no widget that could be looked up, so the delegate computes its place from the
    // row's rectangle and the record.
    QRect buttonOf(const AppListView &list, const QString &bundleIdentifier) const
    {
        return list.delegate()->buttonRect(rowRect(list, bundleIdentifier), record(bundleIdentifier));
    }
    // Sent to the viewport, because an item view takes its mouse events there and the rectangles
    // above use its coordinates.
    static void click(const AppListView &list, QPoint at)
    {
        QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, {}, at);
    }
    // Gives the id of the highlighted row, or none unless exactly one row is selected, so an empty
    // and a multiple selection look the same.
    std::optional<QString> highlightedID(const AppListView &list) const
    {
        const QModelIndexList selected = list.listView()->selectionModel()->selectedIndexes();
        if (selected.size() != 1)
            return std::nullopt;
        return selected.first().data(AppListModel::appIDRole).toString();
    }
};

TEST_F(AppListTest, ShowsTheApplicationsThatPassTheFilterAndTheSearch)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const QStringList everything = {u"com.example.alpha"_s, u"com.example.beta"_s, u"com.example.locked"_s,
                                    u"com.example.system"_s};
    const QStringList shown = shownIDs(list);
    // Compared as sets because the order does not matter here; the size check then catches a
    // duplicate row, which a set would hide.
    EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()), QSet<QString>(everything.cbegin(), everything.cend()));
    EXPECT_EQ(shown.size(), 4);

    // Covers a search alone, a filter alone, both together and, last, neither, which brings the
    // full list back for the check after the loop.
    const struct
    {
        std::optional<CompatibilityStatus> filter;
        QString search;
    } cases[] = {
        {std::nullopt, u"ALPHA"_s},
        {std::nullopt, u"example.be"_s},
        {CompatibilityStatus::supported, QString()},
        {CompatibilityStatus::needsPermission, QString()},
        {CompatibilityStatus::systemProtected, u"sys"_s},
        {CompatibilityStatus::supported, u"beta"_s},
        {CompatibilityStatus::mayNeedRefresh, QString()},
        {std::nullopt, QString()},
    };
    for (const auto &entry : cases) {
        state().setSelectedFilter(entry.filter);
        state().setSearchText(entry.search);
        // The expected rows and their order come from the state, so the loop checks that the table
        // follows filteredApps(), not which applications ought to match.
        QStringList expected;
        for (const AppIconRecord &app : state().filteredApps())
            expected << app.bundleIdentifier;
        EXPECT_EQ(shownIDs(list), expected) << entry.search.toStdString();
        // The empty state can be null while there are rows, hence the null test before
        // isVisible(). It and the list view take turns: one is visible exactly when the other is
        // not.
        EXPECT_EQ(list.emptyState() != nullptr && list.emptyState()->isVisible(), expected.isEmpty());
        EXPECT_EQ(list.listView()->isVisible(), !expected.isEmpty());
    }
    // The loop's last case cleared the filter, so the search alone has to leave beta. This answer
    // is fixed and does not lean on filteredApps().
    state().setSearchText(u"beta"_s);
    EXPECT_EQ(shownIDs(list), QStringList{u"com.example.beta"_s});
}

TEST_F(AppListTest, AnEmptyTableSaysWhetherTheScanIsStillRunning)
{
    AppListView list(&state());
    state().setSearchText(u"nothing matches this"_s);
    // The table is not shown in this test, so it checks whether an empty state exists and not
    // whether it is visible.
    ASSERT_NE(list.emptyState(), nullptr);
    EXPECT_EQ(list.emptyState()->title(), u"没有找到匹配应用"_s);
    EXPECT_EQ(list.emptyState()->message(), u"尝试换一个关键词或清除筛选。"_s);

    // The flag is set by hand with no scan running, which holds the state still for the checks;
    // for the same reason the test clears it itself at the end.
    state().setIsScanning(true);
    ASSERT_NE(list.emptyState(), nullptr);
    EXPECT_EQ(list.emptyState()->title(), u"正在扫描应用"_s);
    EXPECT_EQ(list.emptyState()->message(), u"第一次扫描可能需要几秒。"_s);

    // Rows already listed stay while a rescan runs.
    state().setSearchText(QString());
    EXPECT_EQ(list.emptyState(), nullptr);
    EXPECT_EQ(list.model()->rowCount(), 4);
    state().setIsScanning(false);
}

TEST_F(AppListTest, TheSelectionIsTheStatesSelectedApplication)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    state().setSelectedAppID(std::nullopt);
    // Nothing chosen: the first scanned application is the selected one.
    EXPECT_EQ(highlightedID(list), state().apps().first().id);

    const AppIconRecord beta = record(u"com.example.beta"_s);
    // The point is 40 right and 20 down from the row's corner, far from the replace button at the
    // other end, so the click selects and opens no panel.
    click(list, rowRect(list, beta.bundleIdentifier).topLeft() + QPoint(40, 20));
    EXPECT_EQ(state().selectedAppID(), beta.id);
    EXPECT_EQ(highlightedID(list), beta.id);

    const AppIconRecord system = record(u"com.example.system"_s);
    // The opposite direction: the state changes and the highlight has to follow.
    state().select(system);
    EXPECT_EQ(highlightedID(list), system.id);

    // Filtered out: no row is highlighted, and the state keeps its choice.
    state().setSelectedFilter(CompatibilityStatus::supported);
    EXPECT_EQ(highlightedID(list), std::nullopt);
    EXPECT_EQ(state().selectedAppID(), system.id);
    // The row comes back with the filter gone, and its highlight has to be rebuilt from the id the
    // state kept.
    state().setSelectedFilter(std::nullopt);
    EXPECT_EQ(highlightedID(list), system.id);

    // A control-click cannot unselect: the table never clears the state's selection.
    click(list, rowRect(list, system.bundleIdentifier).topLeft() + QPoint(40, 20));
    QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      rowRect(list, system.bundleIdentifier).topLeft() + QPoint(40, 20));
    // Runs queued events, so that a highlight put back through the event loop is in place before
    // the checks.
    QApplication::processEvents();
    EXPECT_EQ(state().selectedAppID(), system.id);
    EXPECT_EQ(highlightedID(list), system.id);

    // The keyboard moves the selection too.
    list.listView()->setFocus();
    const int row = list.model()->rowOf(system.id);
    // The system application may sit in any row, so the key goes down from row 0 and up from any
    // other; either way there is a neighbour to move to.
    QTest::keyClick(list.listView(), row == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(state().selectedAppID(), system.id);
    EXPECT_EQ(highlightedID(list), state().selectedAppID());
}

TEST_F(AppListTest, TheReplaceButtonStartsTheReplacementForItsOwnRow)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const AppIconRecord alpha = record(u"com.example.alpha"_s);
    const AppIconRecord beta = record(u"com.example.beta"_s);
    // Alpha is selected while beta's button is clicked, so a button that worked on the selection
    // would yield the wrong application.
    state().select(alpha);

    const QString image = png(u"choice.png"_s, Qt::yellow, 128);
    panels.answer(image);
    click(list, buttonOf(list, beta.bundleIdentifier).center());

    // first() below needs an entry, and a second request would mean that one click was handled
    // twice.
    ASSERT_EQ(panels.requests().size(), 1);
    EXPECT_EQ(panels.requests().first().kind, testing::ScriptedPanels::Kind::openImageFile);
    ASSERT_TRUE(state().pendingIconReplacement());
    EXPECT_EQ(state().pendingIconReplacement()->app, beta);
    EXPECT_EQ(state().pendingIconReplacement()->sourceURL, image);
}

TEST_F(AppListTest, ThePictureIsReadUnderTheWaitCursor)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    std::optional<Qt::CursorShape> whileReading;
    // The cursor is sampled in the change signal, while the click is still being handled, because
    // it is back to normal once click() returns. An arrow is stored when no override is set, so an
    // empty optional would mean that the signal did not come.
    QObject::connect(&state(), &AppState::pendingIconReplacementChanged, &list, [&whileReading] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        whileReading = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    panels.answer(png(u"choice.png"_s, Qt::yellow, 128));
    click(list, buttonOf(list, u"com.example.beta"_s).center());

    ASSERT_TRUE(state().pendingIconReplacement());
    EXPECT_EQ(whileReading, Qt::WaitCursor);
    // An override left behind would keep the wait cursor over the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AppListTest, AProtectedRowsButtonReadsViewAndDoesNothing)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const AppIconRecord system = record(u"com.example.system"_s);
    EXPECT_EQ(AppListRowDelegate::buttonTitle(system), u"查看"_s);
    // Needing permission leaves the title at replace; protection is what turns it into view.
    EXPECT_EQ(AppListRowDelegate::buttonTitle(record(u"com.example.locked"_s)), u"替换"_s);

    // No answer is queued, so a panel opened by this click would be reported by ScriptedPanels
    // too.
    click(list, buttonOf(list, system.bundleIdentifier).center());
    EXPECT_TRUE(panels.requests().isEmpty());
    EXPECT_FALSE(state().pendingIconReplacement());
}

TEST_F(AppListTest, AHeldButtonLooksPressedAndAPressDraggedOffItReplacesNothing)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const QRect button = buttonOf(list, u"com.example.alpha"_s);
    QWidget *viewport = list.listView()->viewport();
    // Inside the button, clear of its label and border.
    const QPoint fillPoint = button.topLeft() + QPoint(4, button.height() / 2);
    // Grabs the viewport anew on each call, so the colour is the one painted for the button's
    // state at that moment.
    auto fill = [&] { return viewport->grab().toImage().pixelColor(fillPoint); };
    EXPECT_TRUE(testing::sameColour(fill(), DesignToken::panel(), 2)) << fill().name().toStdString();

    QTest::mousePress(viewport, Qt::LeftButton, {}, button.center());
    EXPECT_TRUE(testing::sameColour(fill(), DesignToken::primaryWeak(), 2)) << fill().name().toStdString();
    // The button is still held while the pointer goes 200 to the left along the same row. The fill
    // has to return to normal there, and the release must not count as a click.
    const QPoint away = button.center() - QPoint(200, 0);
    QTest::mouseMove(viewport, away);
    EXPECT_TRUE(testing::sameColour(fill(), DesignToken::panel(), 2)) << fill().name().toStdString();
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, away);
    EXPECT_TRUE(panels.requests().isEmpty());
    EXPECT_FALSE(state().pendingIconReplacement());
}

TEST_F(AppListTest, ARowTellsAssistiveTechnologyItsWholeMeaning)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const AppIconRecord system = record(u"com.example.system"_s);
    const QModelIndex index = list.model()->index(list.model()->rowOf(system.id));
    // The text joins name, identifier, path, status and replacement state with full-width commas,
    // in that order.
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(),
              system.name + u"，com.example.system，"_s + system.path + u"，系统保护，未替换"_s);
    EXPECT_EQ(testing::namelessAccessibleItems(&list), QStringList());

    // Every row carries its button as a pressable child named by its title.
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list.listView());
    ASSERT_TRUE(rows);
    // Accessible children and model rows match one to one, which lets the loop use a single index
    // for both.
    ASSERT_EQ(rows->childCount(), list.model()->rowCount());
    for (int row = 0; row < rows->childCount(); ++row) {
        const AppIconRecord &app = list.model()->app(row);
        // Adds the identifier to any failure in this round, as the checks below do not name the
        // row.
        SCOPED_TRACE(app.bundleIdentifier.toStdString());
        QAccessibleInterface *item = rows->child(row);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), AppListModel::accessibleText(app));
        EXPECT_EQ(rows->indexOfChild(item), row);
        ASSERT_EQ(item->childCount(), 1);
        QAccessibleInterface *button = item->child(0);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), AppListRowDelegate::buttonTitle(app));
        // Compared by name and not by pointer, so a parent() that hands out another object for the
        // same row still passes.
        EXPECT_EQ(button->parent()->text(QAccessible::Name), item->text(QAccessible::Name));
        EXPECT_EQ(button->state().disabled, app.isProtected());
        ASSERT_TRUE(button->actionInterface());
        // A protected row keeps its button as a child, but disabled and without the press action.
        EXPECT_EQ(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                  !app.isProtected());
        const QRect shown = list.delegate()->buttonRect(rowRect(list, app.bundleIdentifier), app);
        // Accessible rectangles are in screen coordinates, so the corner is mapped from the
        // viewport; the size needs no mapping.
        EXPECT_EQ(button->rect(), QRect(list.listView()->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    }

    // Pressing a button there opens the image panel for its own row's application.
    const AppIconRecord beta = record(u"com.example.beta"_s);
    state().select(record(u"com.example.alpha"_s));
    // One answer for the two presses below: the system row's press has to leave it in the queue
    // for beta's.
    panels.answer(png(u"choice.png"_s, Qt::yellow));
    // The press is requested although this button does not offer it; the single request counted
    // below shows that it opened nothing.
    rows->child(list.model()->rowOf(system.id))->child(0)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    rows->child(list.model()->rowOf(beta.id))->child(0)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // Runs queued events first, so a press handled later through the event loop is counted as
    // well.
    QApplication::processEvents();
    ASSERT_EQ(panels.requests().size(), 1);
    EXPECT_EQ(panels.requests().first().kind, testing::ScriptedPanels::Kind::openImageFile);
    ASSERT_TRUE(state().pendingIconReplacement());
    EXPECT_EQ(state().pendingIconReplacement()->app, beta);

    // A row's own action selects it.
    QAccessibleInterface *systemRow = rows->child(list.model()->rowOf(system.id));
    systemRow->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // State and accessible row are both checked, as either alone would miss a view that no longer
    // agrees with the state.
    EXPECT_EQ(state().selectedAppID(), system.id);
    EXPECT_TRUE(systemRow->state().selected);
}

TEST_F(AppListTest, ReturnOrSpaceOnTheFocusedRowPressesItsButton)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    list.listView()->setFocus();
    // Key_Return and Key_Enter, the keypad key, are separate values in Qt, so both appear. The
    // locked application opens the panel like the writable ones; the system one does not with
    // either key tried.
    const struct
    {
        QString bundleIdentifier;
        Qt::Key key;
        bool opensThePanel;
    } cases[] = {
        {u"com.example.beta"_s, Qt::Key_Return, true},
        {u"com.example.alpha"_s, Qt::Key_Space, true},
        {u"com.example.locked"_s, Qt::Key_Enter, true},
        {u"com.example.system"_s, Qt::Key_Return, false},
        {u"com.example.system"_s, Qt::Key_Space, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bundleIdentifier.toStdString() + " " + QKeySequence(c.key).toString().toStdString());
        // A replacement left from the previous case would make a row that opens nothing look as if
        // it had.
        state().setPendingIconReplacement(std::nullopt);
        const AppIconRecord app = record(c.bundleIdentifier);
        state().select(app);
        // Requests add up over the loop, so the count before the key is the base. After the three
        // opening cases it is 3, and both system cases have to leave it at 3.
        const qsizetype asked = panels.requests().size();
        // Queued just where a panel is expected, so no answer is left over for a later case.
        if (c.opensThePanel)
            panels.answer(png(u"choice.png"_s, Qt::yellow));
        QTest::keyClick(list.listView(), c.key);
        EXPECT_EQ(panels.requests().size(), asked + (c.opensThePanel ? 1 : 0));
        EXPECT_EQ(state().pendingIconReplacement().has_value(), c.opensThePanel);
        // The EXPECT above does not stop the loop, so the optional is tested again before it is
        // dereferenced.
        if (c.opensThePanel && state().pendingIconReplacement()) {
            EXPECT_EQ(state().pendingIconReplacement()->app, app);
        }
        EXPECT_EQ(highlightedID(list), app.id);
    }
}

TEST_F(AppListTest, AnOperationPatchesItsRowInPlace)
{
    AppListView list(&state());
    showAt(list, 900, 500);
    const AppIconRecord beta = record(u"com.example.beta"_s);
    // Both spies start after the table has been filled, so their counts belong to the operation
    // alone.
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(list.model(), &QAbstractItemModel::dataChanged);

    panels.answer(png(u"blue.png"_s, Qt::blue));
    state().chooseReplacementIcon(beta);
    ASSERT_TRUE(state().pendingIconReplacement());
    state().confirmIconReplacement(*state().pendingIconReplacement());

    // A model reset makes a view drop its selection, so the update has to arrive as one
    // dataChanged for beta's row.
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    const int row = list.model()->rowOf(beta.id);
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), row);
    EXPECT_EQ(list.model()->app(row).displayTheme(), u"自定义图标"_s);
    EXPECT_EQ(list.model()->app(row).compatibility, CompatibilityStatus::mayNeedRefresh);
}

TEST_F(AppListTest, AtTheNarrowestWorkspaceTheActionColumnIsDrawnWhole)
{
    // The window's minimum width leaves the workspace 656 points.
    AppListView list(&state());
    showAt(list, 656, 400);
    // Shares its coordinates with buttonOf(), so contains() can compare the two directly.
    const QRect viewport = list.listView()->viewport()->rect();
    for (const AppIconRecord &app : list.model()->apps()) {
        const QRect button = buttonOf(list, app.bundleIdentifier);
        EXPECT_TRUE(viewport.contains(button)) << app.bundleIdentifier.toStdString();
    }
    const QRect lastTitle = child<QWidget>(list, u"columnAction"_s)->geometry();
    EXPECT_LE(lastTitle.right(), list.width() - AppListColumns::horizontalPadding);
    EXPECT_GT(child<QWidget>(list, u"columnApp"_s)->width(), 0);

    // The right edge of each button's border is on screen, in the border colour.
    const QImage picture = list.listView()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    testing::savePicture(list.grab().toImage(), u"app-list-656"_s);
    for (const AppIconRecord &app : list.model()->apps()) {
        const QRect button = buttonOf(list, app.bundleIdentifier);
        // right() is the last pixel column inside the rectangle, so this reads the border itself,
        // at half height and clear of the corners. Widget positions serve as pixel positions,
        // which holds at a device pixel ratio of 1.
        const QColor edge = picture.pixelColor(button.right(), button.center().y());
        EXPECT_TRUE(testing::sameColour(edge, DesignToken::line(), 24))
            << app.bundleIdentifier.toStdString() << " " << edge.name().toStdString();
    }
}

TEST_F(AppListTest, TheColumnTitlesLineUpWithTheCellsBesideAScrollBar)
{
    AppListView list(&state());
    // The four rows do not fit into a height of 160, which brings up the scroll bar this test
    // needs.
    showAt(list, 656, 160);
    ASSERT_TRUE(list.listView()->verticalScrollBar()->isVisible());
    const int viewportWidth = list.listView()->viewport()->width();
    // A scroll bar laid over the rows would leave the viewport at 656, and the comparison below
    // would then prove nothing.
    ASSERT_LT(viewportWidth, 656);
    // Computed from the viewport's width and not the list's, because the rows end where the scroll
    // bar begins; the titles have to allow for that.
    const AppListColumns::Cells cells = AppListColumns::cells(QRect(0, 0, viewportWidth, 62));
    const struct
    {
        QString title;
        QRect cell;
    } columns[] = {{u"columnApp"_s, cells.app},
                   {u"columnPath"_s, cells.path},
                   {u"columnStatus"_s, cells.status},
                   {u"columnTheme"_s, cells.theme},
                   {u"columnAction"_s, cells.action}};
    for (const auto &column : columns) {
        const QRect title = child<QWidget>(list, column.title)->geometry();
        EXPECT_EQ(title.left(), column.cell.left()) << column.title.toStdString();
        EXPECT_EQ(title.width(), column.cell.width()) << column.title.toStdString();
    }
    // Ties cells() to the place the delegate gives the button, so the titles are compared with
    // positions the rows really use.
    EXPECT_EQ(buttonOf(list, u"com.example.alpha"_s).left(), cells.action.left());

    // The rows follow the window when it grows.
    list.resize(1000, 160);
    // The layout after the resize has to run before the row and title positions are read again.
    QApplication::processEvents();
    EXPECT_EQ(rowRect(list, u"com.example.alpha"_s).width(), list.listView()->viewport()->width());
    EXPECT_EQ(child<QWidget>(list, u"columnAction"_s)->geometry().left(),
              AppListColumns::cells(QRect(0, 0, list.listView()->viewport()->width(), 62)).action.left());
}

TEST_F(AppListTest, OutsideTextIsShownAsTyped)
{
    // Made before the table, whose rows then include this application from the start.
    const AppIconRecord markup = markupApp();
    AppListView list(&state());
    showAt(list, 900, 500);
    // Checks the record first, so a wrong display text below cannot be blamed on a name changed by
    // the scan.
    ASSERT_EQ(markup.name, u"<b>x</b>"_s);
    const QModelIndex index = list.model()->index(list.model()->rowOf(markup.id));
    EXPECT_TRUE(index.data().toString().startsWith(u"<b>x</b>，a.<i>b</i>，"_s));
}

TEST_F(AppListTest, PicturesOfTheBrowser)
{
    QWidget browser;
    auto *column = new QVBoxLayout(&browser);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The filter bar and the table share one state, so a search set there reaches both.
    column->addWidget(new FilterBarView(&state()));
    auto *list = new AppListView(&state());
    column->addWidget(list, 1);
    QPalette palette = browser.palette();
    palette.setColor(QPalette::Window, DesignToken::panel());
    browser.setPalette(palette);
    browser.setAutoFillBackground(true);
    state().select(record(u"com.example.beta"_s));
    showAt(browser, 900, 400);
    testing::savePicture(browser.grab().toImage(), u"app-list"_s);

    // No application matches this text, so the second picture shows the empty state below the
    // filter bar.
    state().setSearchText(u"nothing"_s);
    testing::savePicture(browser.grab().toImage(), u"app-list-empty"_s);
}

} // namespace
} // namespace sorvella

/*
 * Checks how the operation log is drawn: the panel with its subtitle, the list box and its rows,
 * the empty box and the result capsules. All tests but the last build a panel or single rows from
 * made-up entries without any state, and put them on a Backdrop when pixels or line breaks matter;
 * rectOf() then finds a part within the picture. The last test goes the whole way from a
 * replacement made in the state to the row it leaves on the reapply screen.
 */
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SymbolTile.h"
#include "ui/reapply/EmptyOperationLogView.h"
#include "ui/reapply/OperationLogListBox.h"
#include "ui/reapply/OperationLogRow.h"
#include "ui/reapply/OperationResultCapsule.h"
#include "ui/reapply/OperationResultStyle.h"
#include "ui/reapply/ReapplyView.h"
#include "ui/reapply/RecentOperationsPanel.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include "state/StateFixture.h"

#include <QAccessible>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Makes an entry whose age grows with its number. The identifier is optional because a row shows
// that label only for entries that have one.
OperationLogEntry entry(int n, OperationLogResult result = OperationLogResult::success,
                        std::optional<QString> bundleIdentifier = std::nullopt)
{
    OperationLogEntry made;
    made.id = QUuid::createUuid();
    made.action = OperationLogAction::applyTheme;
    made.result = result;
    // A name that no row may show; a test below searches the labels for it.
    made.appName = u"不显示的名字"_s;
    made.bundleIdentifier = std::move(bundleIdentifier);
    made.message = u"第 "_s + QString::number(n) + u" 条"_s;
    // Each step of n is one minute back from 09:00 UTC: entry 0 is at 09:00, entry 1 at 08:59 and
    // entry 12 at 08:48.
    made.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc()).addSecs(-60 * n);
    return made;
}

// Numbers run upwards, so the list goes from newest to oldest, the order in which the panel's rows
// are expected. Ids are fresh on each call, so a test that compares rows with the log keeps the
// list it passed in.
QList<OperationLogEntry> entries(int count)
{
    QList<OperationLogEntry> list;
    for (int n = 1; n <= count; ++n)
        list.append(entry(n));
    return list;
}

// A row without such a label gives an empty string, so a comparison with the expected text fails
// instead of following a null pointer.
QString textOf(const QWidget *row, const char *objectName)
{
    const auto *label = row->findChild<ElidedLabel *>(QString::fromLatin1(objectName));
    return label ? label->text() : QString();
}

TEST(RecentOperationsPanelTest, EmptyLogShowsTheEmptyBoxAndNoList)
{
    RecentOperationsPanel *panel = new RecentOperationsPanel({});
    Backdrop stage(panel, 560, DesignToken::panel(), 18);
    // isVisible() is true only in a window that is shown. Tests that never show their panel ask
    // isVisibleTo(&panel) instead, which tells whether the part would appear along with it.
    stage.host()->show();
    const QImage picture = stage.picture(u"recent-operations-empty"_s);

    EXPECT_EQ(panel->shownSubtitle(), u"还没有记录操作。"_s);
    EXPECT_TRUE(panel->emptyView()->isVisible());
    EXPECT_FALSE(panel->listBox()->isVisible());
    QStringList texts;
    for (const ElidedLabel *label : panel->emptyView()->findChildren<ElidedLabel *>())
        texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{u"完成一次替换或主题应用后会显示在这里"_s, u"日志保存在本地配置目录，最多保留 200 条。"_s}));
    const auto *tile = panel->emptyView()->findChild<SymbolTile *>();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->symbolName(), u"clock.arrow.circlepath"_s);
    EXPECT_EQ(tile->size(), QSize(34, 34));
    // The point is half of the tile's 34 pixels across and close to its top edge, where the fill
    // is seen and not the symbol.
    EXPECT_TRUE(sameColour(picture.pixelColor(stage.rectOf(tile).topLeft() + QPoint(17, 2)), DesignToken::primaryWeak()));
    EXPECT_EQ(namelessAccessibleItems(stage.host()), QStringList());
}

TEST(RecentOperationsPanelTest, ShowsAtMostTwelveOfTheNewestEntriesInOrder)
{
    // The counts lie on both sides of the limit: 12 entries are shown whole, 13 lose the oldest
    // one, and 200 is the limit that the empty box names for the log.
    for (const int count : {1, 5, 12, 13, 200}) {
        SCOPED_TRACE(count);
        const QList<OperationLogEntry> log = entries(count);
        RecentOperationsPanel panel(log);
        const int shown = qMin(count, 12);
        // The subtitle counts the rows shown and not the log's length, so 200 entries still read
        // as 12.
        EXPECT_EQ(panel.shownSubtitle(),
                  u"记录最近 "_s + QString::number(shown) + u" 条替换、主题、备份和缓存操作。"_s);
        const QList<OperationLogRow *> rows = panel.listBox()->rows();
        ASSERT_EQ(rows.size(), shown);
        for (int i = 0; i < shown; ++i)
            EXPECT_EQ(rows.at(i)->entry(), log.at(i));
        EXPECT_FALSE(panel.emptyView()->isVisibleTo(&panel));
    }
}

TEST(RecentOperationsPanelTest, EachResultHasItsSymbolCapsuleAndColours)
{
    // The expected look of one result. The colour is the one the tile reports; the background is
    // the fill looked for in both the tile and the capsule.
    struct Case
    {
        OperationLogResult result;
        QString symbol;
        QString title;
        QColor colour;
        QColor background;
    };
    const Case cases[] = {
        {OperationLogResult::success, u"checkmark"_s, u"成功"_s, DesignToken::primaryText(), DesignToken::primaryWeak()},
        {OperationLogResult::failure, u"xmark"_s, u"失败"_s, DesignToken::danger(), DesignToken::dangerWeak()},
        {OperationLogResult::partial, u"exclamationmark"_s, u"部分成功"_s, DesignToken::warning(),
         DesignToken::warningWeak()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto *row = new OperationLogRow(entry(1, c.result));
        Backdrop stage(row, 480, DesignToken::panel());
        const QImage picture = stage.picture(u"log-row-"_s + rawText(c.result));

        const auto *tile = row->findChild<SymbolTile *>();
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->symbolName(), c.symbol);
        EXPECT_EQ(tile->colour(), c.colour);
        EXPECT_EQ(tile->size(), QSize(28, 28));
        // Again the middle of the top edge, 14 of 28 pixels across, clear of the rounded corners
        // and of the symbol.
        EXPECT_TRUE(sameColour(picture.pixelColor(stage.rectOf(tile).topLeft() + QPoint(14, 1)), c.background));

        const auto *capsule = row->findChild<OperationResultCapsule *>(u"logResult"_s);
        ASSERT_TRUE(capsule);
        EXPECT_EQ(capsule->height(), 20);
        EXPECT_EQ(capsule->accessibleName(), c.title);
        // At a height of 20 the ends have a radius of 10. At mid-height, 4 pixels in is well
        // inside the fill, while the corner of the rectangle lies outside the curve.
        const QRect capsuleArea = stage.rectOf(capsule);
        // Capsule: its fill inside the rounded end, the row's white at its corner.
        EXPECT_TRUE(sameColour(picture.pixelColor(capsuleArea.left() + 4, capsuleArea.center().y()), c.background));
        EXPECT_TRUE(sameColour(picture.pixelColor(capsuleArea.topLeft()), DesignToken::panel(), 2));
        // Ties the painted colour to the shared style, so that the rows and OperationResultStyle
        // cannot drift apart unnoticed.
        EXPECT_EQ(OperationResultStyle::of(c.result).background, c.background);
    }
}

TEST(RecentOperationsPanelTest, RowShowsActionTimeMessageAndOnlyAGivenBundleIdentifier)
{
    OperationLogEntry withApp = entry(1, OperationLogResult::success, u"com.example.tool"_s);
    // The time is given in local time but stored as UTC, so the row has to convert it back;
    // otherwise the text would be off by the zone's offset wherever that is not zero. The 40
    // seconds are dropped, not rounded up to 08:06.
    withApp.createdAt = QDateTime(QDate(2019, 3, 3), QTime(8, 5, 40), Qt::LocalTime).toUTC();
    const OperationLogRow rowWithApp(withApp);
    EXPECT_EQ(textOf(&rowWithApp, "logAction"), u"应用主题"_s);
    EXPECT_EQ(textOf(&rowWithApp, "logTime"), u"03-03 08:05"_s); // local time, no year
    EXPECT_EQ(textOf(&rowWithApp, "logMessage"), withApp.message);
    EXPECT_EQ(textOf(&rowWithApp, "logBundleIdentifier"), u"com.example.tool"_s);

    const OperationLogRow rowWithoutApp(entry(2));
    // Without an identifier the label is not created at all, which differs from a label left
    // empty.
    EXPECT_FALSE(rowWithoutApp.findChild<ElidedLabel *>(u"logBundleIdentifier"_s));
    // Both entries carry the application's name, so a row that put it in one of its labels would
    // be caught here.
    for (const OperationLogRow *row : {&rowWithApp, &rowWithoutApp}) {
        for (const ElidedLabel *label : row->findChildren<ElidedLabel *>())
            EXPECT_NE(label->text(), u"不显示的名字"_s);
    }
}

TEST(RecentOperationsPanelTest, LongMessageIsCutAtTheEndOfItsSecondLine)
{
    OperationLogEntry longEntry = entry(1);
    // 12 characters repeated 20 times make 240, far more than two lines can hold at this width.
    longEntry.message = QString(u"一段很长的操作结果说明，"_s).repeated(20);
    auto *panel = new RecentOperationsPanel({longEntry});
    Backdrop stage(panel, 420, DesignToken::panel(), 18);
    stage.picture(u"recent-operations-long-message"_s);

    const auto *message = panel->findChild<ElidedLabel *>(u"logMessage"_s);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->visibleLines().size(), 2);
    EXPECT_TRUE(message->isElided());
    // U+2026 is the single ellipsis character; a cut marked with three full stops would not match.
    EXPECT_TRUE(message->visibleLines().last().endsWith(QChar(0x2026)));
    // The accessible name keeps the whole message, so the cut affects only what is drawn.
    EXPECT_EQ(message->accessibleName(), longEntry.message);
}

TEST(RecentOperationsPanelTest, EveryRowEndsInASeparatorInsideTheBorderedBox)
{
    auto *panel = new RecentOperationsPanel(entries(3));
    // The backdrop has the background colour and not the panel colour, so a corner left free by
    // the rounded box can be told from the box's filling.
    Backdrop stage(panel, 520, DesignToken::background(), 18);
    const QImage picture = stage.picture(u"recent-operations-three"_s);

    const QList<OperationLogRow *> rows = panel->listBox()->rows();
    ASSERT_EQ(rows.size(), 3);
    // The last row's separator lies under the box's border, drawn over it.
    for (const OperationLogRow *row : rows.mid(0, 2)) {
        // bottom() of a QRect is its last line of pixels. The separator is expected exactly there
        // and the panel colour one pixel above, so the line is one pixel high.
        const QRect area = stage.rectOf(row);
        EXPECT_TRUE(sameColour(picture.pixelColor(area.center().x(), area.bottom()), Shapes::rowSeparatorColor()));
        EXPECT_TRUE(sameColour(picture.pixelColor(area.center().x(), area.bottom() - 1), DesignToken::panel()));
    }
    const QRect box = stage.rectOf(panel->listBox());
    EXPECT_EQ(stage.rectOf(rows.last()).bottom(), stage.rectOf(panel->listBox()).bottom());
    EXPECT_TRUE(sameColour(picture.pixelColor(box.center().x(), box.bottom()), DesignToken::line()));
    EXPECT_TRUE(sameColour(picture.pixelColor(box.topLeft()), DesignToken::background(), 2));
}

TEST(RecentOperationsPanelTest, NewEntryKeepsTheRowsAlreadyShown)
{
    QList<OperationLogEntry> log = entries(12);
    RecentOperationsPanel panel(log);
    const QList<OperationLogRow *> before = panel.listBox()->rows();

    // Entry 0 is a minute newer than entry 1. With it the log has 13 entries, one more than the
    // panel shows, so entry 12 loses its row.
    log.prepend(entry(0, OperationLogResult::failure));
    panel.setEntries(log);

    const QList<OperationLogRow *> after = panel.listBox()->rows();
    ASSERT_EQ(after.size(), 12);
    EXPECT_EQ(after.first()->entry(), log.first());
    // The eleven newest of before are the same widgets, one place down; the oldest left.
    EXPECT_EQ(after.mid(1), before.mid(0, 11));

    // Clearing the entries must lead back to the look of a panel that was built without any.
    panel.setEntries({});
    EXPECT_EQ(panel.shownSubtitle(), u"还没有记录操作。"_s);
    EXPECT_TRUE(panel.listBox()->rows().isEmpty());
    EXPECT_TRUE(panel.emptyView()->isVisibleTo(&panel));
}

// Supplies the state, bundles and file panel that a real replacement needs.
class RecentOperationsOnScreenTest : public StateFixture
{
};

TEST_F(RecentOperationsOnScreenTest, ReplacementAppearsAtTheTopOfTheReapplyScreensLog)
{
    const QString tool = app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    ReapplyView view(&state());
    view.resize(760, 900);
    // The view is on screen before the replacement is made, so the row must arrive through an
    // update and not through the constructor.
    view.show();
    ASSERT_TRUE(view.recentOperations()->listBox()->rows().isEmpty());

    // The answer has to be ready before chooseReplacementIcon asks the panel for a file.
    panels.answer(png(u"chosen.png"_s, Qt::blue));
    state().chooseReplacementIcon(*listed(u"com.example.tool"_s));
    ASSERT_TRUE(state().pendingIconReplacement());
    state().confirmIconReplacement(*state().pendingIconReplacement());
    ASSERT_TRUE(state().successMessage());

    // The test runs no event loop after the confirmation, so the log's row must be there without
    // waiting for a queued refresh.
    const QList<OperationLogRow *> rows = view.recentOperations()->listBox()->rows();
    ASSERT_EQ(rows.size(), 1);
    const OperationLogRow *row = rows.first();
    const OperationLogEntry logged = state().operationLog().first();
    EXPECT_EQ(textOf(row, "logAction"), u"替换图标"_s);
    const auto *capsule = row->findChild<OperationResultCapsule *>(u"logResult"_s);
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->accessibleName(), u"成功"_s);
    EXPECT_EQ(OperationResultStyle::of(capsule->result()).colour, DesignToken::primaryText());
    // The moment of the replacement is not known in advance, so the expected text is derived from
    // the logged entry.
    EXPECT_EQ(textOf(row, "logTime"), logged.createdAt.toLocalTime().toString(u"MM-dd HH:mm"_s));
    EXPECT_EQ(textOf(row, "logMessage"), *state().successMessage());
    EXPECT_EQ(textOf(row, "logBundleIdentifier"), u"com.example.tool"_s);
    EXPECT_EQ(view.recentOperations()->shownSubtitle(), u"记录最近 1 条替换、主题、备份和缓存操作。"_s);
    EXPECT_EQ(namelessAccessibleItems(&view), QStringList());
}

} // namespace

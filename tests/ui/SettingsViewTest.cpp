#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/StyledButton.h"
#include "ui/settings/SettingsActionGroup.h"
#include "ui/settings/SettingsView.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include "state/StateFixture.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

using Kind = ScriptedPanels::Kind;

// Adds no data of its own to the fixture, just helpers that build a view and turn its parts into
// lists that compare in one assertion.
class SettingsViewTest : public StateFixture
{
protected:
    // Showing the view and running the event loop once gives the layouts a chance to settle, so a
    // caller can read geometry and wrapped lines straight away. The view works on a pointer to the
    // fixture's state; held as a local of the test body, it is destroyed before the fixture is.
    std::unique_ptr<SettingsView> shownView(int width = 760, int height = 1100)
    {
        auto view = std::make_unique<SettingsView>(&state());
        view->resize(width, height);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    // Over the white workspace column, as the window shows the screen.
    static void savePictureOf(QWidget &view, const QString &name)
    {
        // A new QImage holds undefined pixels, so the fill must come first. DrawChildren is passed
        // without DrawWindowBackground, which leaves the fill visible wherever the view paints
        // nothing itself.
        QImage picture(view.size(), QImage::Format_ARGB32);
        picture.fill(DesignToken::panel());
        view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        savePicture(picture, name);
    }

    // Keeps the order of the cards, so index 0 is the count of recorded replacements, 1 the count
    // of themes and 2 the configuration format.
    static QStringList counterValues(const SettingsView &view)
    {
        QStringList values;
        for (const MetricCard *card : view.counters())
            values.append(card->value());
        return values;
    }

    static QStringList textsOf(const QList<StyledButton *> &buttons)
    {
        QStringList texts;
        for (const StyledButton *button : buttons)
            texts.append(button->text());
        return texts;
    }
};

TEST_F(SettingsViewTest, ShowsTheFoldersTheCacheNoteAndTheCounters)
{
    scan();
    const auto view = shownView();
    savePictureOf(*view, u"settings"_s);

    EXPECT_EQ(view->findChild<ElidedLabel *>(u"settingsTitle"_s)->text(), u"设置"_s);
    struct Box
    {
        QString symbol;
        QString title;
        QString message;
    };
    // The paths are read from the state at run time because the folders differ from run to run.
    // The order is part of the expectation, since boxes are compared by index.
    const QList<Box> expected = {
        {u"folder"_s, u"本地配置目录"_s, state().configurationFolderPath()},
        {u"shippingbox"_s, u"主题包目录"_s, state().themesFolderPath()},
        {u"rectangle.stack"_s, u"图标库目录"_s, state().libraryFolderPath()},
        {u"archivebox"_s, u"自动备份目录"_s, state().backupsFolderPath()},
        {u"arrow.clockwise.circle"_s, u"图标缓存刷新"_s,
         u"替换后如果 Dock 或 Finder 仍显示旧图标，可以重启 Dock 和 Finder。该操作不会删除文件，但会关闭当前 Finder 窗口。"_s},
    };
    // Has to be an ASSERT: the loop below uses one index for both lists, and with fewer boxes than
    // expected it would read past the end.
    ASSERT_EQ(view->infoBoxes().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected.at(i).title.toStdString());
        const InfoBox *box = view->infoBoxes().at(i);
        EXPECT_EQ(box->symbolName(), expected.at(i).symbol);
        EXPECT_EQ(box->title(), expected.at(i).title);
        EXPECT_EQ(box->message(), expected.at(i).message);
    }
    // The loop above proves just that view and state agree. This ties the path to the folder the
    // fixture set up, so both being wrong in the same way would still fail.
    EXPECT_EQ(state().configurationFolderPath(), supportDirectory);

    QStringList labels;
    for (const MetricCard *card : view->counters())
        labels.append(card->label());
    EXPECT_EQ(labels, (QStringList{u"已记录替换"_s, u"可用主题"_s, u"配置格式"_s}));
    // No record yet, the three built-in themes and no installed package.
    EXPECT_EQ(counterValues(*view), (QStringList{u"0"_s, u"3"_s, u"JSON"_s}));
    EXPECT_EQ(namelessAccessibleItems(view.get()), QStringList());
}

TEST_F(SettingsViewTest, LongFolderPathWrapsWholeInsideItsBox)
{
    // Set ahead of shownView(), the first use of state() in this test, so that the paths in the
    // boxes come from the long folder.
    supportDirectory = temp.path() + u"/一个名字非常非常长的用户目录/Library/Application Support/Sorvella 图标配置与备份"_s;
    const auto view = shownView(420);
    savePictureOf(*view, u"settings-narrow"_s);

    // The first four boxes hold folder paths. The fifth is the cache note, which has no path to
    // wrap.
    for (InfoBox *box : view->infoBoxes().mid(0, 4)) {
        SCOPED_TRACE(box->title().toStdString());
        const auto *message = box->findChild<ElidedLabel *>(u"infoBoxMessage"_s);
        ASSERT_TRUE(message);
        EXPECT_FALSE(message->isElided());
        EXPECT_GT(message->visibleLines().size(), 1);
        // Spaces are dropped on both sides because a line break may swallow the one it falls on,
        // as in "Application Support". What remains must match character for character, so nothing
        // of the path is lost in wrapping.
        EXPECT_EQ(message->visibleLines().join(QString()).remove(u' '), box->message().remove(u' '));
        EXPECT_EQ(message->accessibleName(), box->message());
        EXPECT_EQ(box->toolTip(), box->message());
        // QRect::right() is the last column inside the box, not the edge after it. In a viewport
        // 420 wide that column may be 402 at most.
        EXPECT_LE(box->geometry().right(), view->viewport()->width() - 18);
    }
}

TEST_F(SettingsViewTest, GroupsListTheirActionsInOrder)
{
    const auto view = shownView();
    const QList<SettingsActionGroup *> groups = view->groups();
    ASSERT_EQ(groups.size(), 3);
    // In each pair the first list holds the title at 0 and the subtitle at 1; the second holds the
    // button texts from first to last.
    const QList<std::pair<QStringList, QStringList>> expected = {
        {{u"主题资源"_s, u"导入、导出和定位主题资源目录。"_s},
         {u"导入主题包"_s, u"导出示例包"_s, u"打开主题目录"_s, u"打开图库目录"_s}},
        {{u"配置备份"_s, u"导出当前替换记录和图标缓存；导入前会自动保留一份安全备份。"_s},
         {u"导出配置备份"_s, u"导入配置备份"_s, u"打开备份目录"_s}},
        {{u"维护"_s, u"定位本地配置、刷新缓存、恢复默认图库或清理本地日志。"_s},
         {u"打开配置目录"_s, u"重新安装默认图标"_s, u"刷新 Dock 和 Finder"_s, u"清空操作日志"_s}},
    };
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const SettingsActionGroup *group = groups.at(i);
        EXPECT_EQ(group->findChild<ElidedLabel *>(u"settingsGroupTitle"_s)->text(), expected.at(i).first.at(0));
        EXPECT_EQ(group->findChild<ElidedLabel *>(u"settingsGroupSubtitle"_s)->text(), expected.at(i).first.at(1));
        EXPECT_EQ(textsOf(group->buttons()), expected.at(i).second);
        // No scan() is called in this test, so the buttons have to be enabled without one.
        for (const StyledButton *button : group->buttons())
            EXPECT_TRUE(button->isEnabled());
    }
}

// The cases share one view, one state and one set of recorders, so their order matters.
// Reinstalling the icons leaves a log entry, which the clearing case needs, and clearing comes
// last because it wipes what an earlier check might read.
TEST_F(SettingsViewTest, EachButtonReachesItsOperation)
{
    scan();
    const auto view = shownView();
    // Falls back to a default Request when no panel was opened, since last() on an empty list is
    // not allowed. The check then fails on its values instead of crashing.
    const auto lastRequest = [this] { return panels.requests().isEmpty() ? ScriptedPanels::Request{} : panels.requests().last(); };
    struct Case
    {
        QString objectName;
        std::function<void()> prepare;
        std::function<void()> check;
    };
    // Run before the click, so that the panel finds its cancellation waiting and the operation
    // ends there. What is tested is that the right panel opened, not the import or export behind
    // it.
    const auto cancelPanel = [this] { panels.cancelNext(); };
    // Builds a check to be run later. The inner lambda copies the folder, because the reference
    // parameter no longer exists by the time the loop calls it.
    const auto revealed = [this](const QString &folder) {
        return [this, folder] { EXPECT_EQ(revealer->revealed.last(), folder); };
    };
    const QList<Case> cases = {
        {u"importThemeButton"_s, cancelPanel,
         [&] {
             EXPECT_EQ(lastRequest().kind, Kind::openFolder);
             EXPECT_EQ(lastRequest().message, u"选择包含 manifest.json 的 .icontheme 主题包目录"_s);
         }},
        {u"exportExampleThemeButton"_s, cancelPanel,
         [&] {
             EXPECT_EQ(lastRequest().kind, Kind::saveLocation);
             EXPECT_EQ(lastRequest().proposedName, u"example-theme.icontheme"_s);
         }},
        {u"openThemesFolderButton"_s, {}, revealed(state().themesFolderPath())},
        {u"openLibraryFolderButton"_s, {}, revealed(state().libraryFolderPath())},
        {u"exportBackupButton"_s, cancelPanel,
         [&] {
             EXPECT_EQ(lastRequest().kind, Kind::saveLocation);
             EXPECT_EQ(lastRequest().proposedName, u"Sorvella Backup.sorvellabackup"_s);
         }},
        {u"importBackupButton"_s, cancelPanel,
         [&] {
             EXPECT_EQ(lastRequest().kind, Kind::openFolder);
             EXPECT_EQ(lastRequest().message, u"选择包含 replacements.json 的 .sorvellabackup 备份目录"_s);
         }},
        {u"openBackupsFolderButton"_s, {}, revealed(state().backupsFolderPath())},
        {u"openConfigurationFolderButton"_s, {}, revealed(state().configurationFolderPath())},
        {u"reinstallLibraryIconsButton"_s, {},
         [this] {
             // Guards first() against an empty log. A failed ASSERT leaves just this lambda, so
             // the loop still goes on to the next case.
             ASSERT_FALSE(state().operationLog().isEmpty());
             EXPECT_EQ(state().operationLog().first().action, OperationLogAction::importLibrary);
         }},
        {u"refreshCacheButton"_s, {},
         [this] {
             // Compares the whole list of runs, so it also shows that no earlier button started a
             // process, and that Dock comes before Finder.
             EXPECT_EQ(runner->runs, (QList<RecordingProcessRunner::Run>{{u"/usr/bin/killall"_s, {u"Dock"_s}},
                                                                          {u"/usr/bin/killall"_s, {u"Finder"_s}}}));
         }},
        // Empties the log at once, without asking.
        {u"clearLogButton"_s, [this] { ASSERT_FALSE(state().operationLog().isEmpty()); },
         [this] {
             EXPECT_TRUE(state().operationLog().isEmpty());
             EXPECT_EQ(state().successMessage(), u"已清空操作日志。"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.objectName.toStdString());
        auto *button = view->findChild<QPushButton *>(c.objectName);
        ASSERT_TRUE(button);
        if (c.prepare)
            c.prepare();
        // No event loop runs between the click and the check, so the effect has to be there as
        // soon as click() returns.
        button->click();
        c.check();
    }
    // Four cases queue a cancellation. One left over would mean that a button never opened its
    // panel.
    EXPECT_EQ(panels.unansweredCount(), 0);
}

TEST_F(SettingsViewTest, CountersFollowTheRecordsAndTheThemes)
{
    // The app has to be in place before scan(), or listed() below would have nothing to find.
    const QString tool = app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    const auto view = shownView();
    EXPECT_EQ(counterValues(*view), (QStringList{u"0"_s, u"3"_s, u"JSON"_s}));

    panels.answer(png(u"chosen.png"_s, Qt::blue));
    // Choosing just leaves a pending replacement, which the next line confirms. The counter is
    // then read from the same view, so it must follow the state without being rebuilt.
    state().chooseReplacementIcon(*listed(u"com.example.tool"_s));
    state().confirmIconReplacement(*state().pendingIconReplacement());
    EXPECT_EQ(counterValues(*view).at(0), u"1"_s);

    panels.answer(themePackage(u"packages/new"_s, u"new-theme"_s, u"新主题"_s, {{u"com.example.tool"_s, u"Tool"_s}}));
    view->findChild<QPushButton *>(u"importThemeButton"_s)->click();
    ASSERT_TRUE(state().pendingThemeImport());
    state().confirmThemeImport(*state().pendingThemeImport());
    // One imported package on top of the three built-in themes gives 4. The first counter stays at
    // 1, as importing a theme records no replacement.
    EXPECT_EQ(counterValues(*view), (QStringList{u"1"_s, u"4"_s, u"JSON"_s}));
    savePictureOf(*view, u"settings-with-data"_s);
}

// Recomputes the expected grid from the group's width and the buttons' size hints, then compares
// positions. For a group 324 wide and no label over 132, the inner width is 300, which gives (300
// + 8) / 140 = 2 columns of 146, the second starting at x = 12 + 154 = 166.
TEST_F(SettingsViewTest, ActionButtonsWrapIntoColumnsAtLeast132WideAndKeepTheirWholeLabels)
{
    for (const int width : {760, 360}) {
        SCOPED_TRACE(width);
        const auto view = shownView(width);
        for (const SettingsActionGroup *group : view->groups()) {
            const QList<StyledButton *> buttons = group->buttons();
            int widest = 0;
            for (const StyledButton *button : buttons)
                widest = qMax(widest, button->sizeHint().width());
            // The widest button sets the minimum for the whole group, so a long label reduces the
            // number of columns instead of being cut.
            const int columnMinimum = qMax(132, widest);
            const int inner = group->width() - 24;
            // n columns need n minimum widths and n - 1 gaps of 8; adding one gap to the inner
            // width turns that into a plain division. A group too narrow for one column still gets
            // one.
            const int columns = qMax(1, (inner + 8) / (columnMinimum + 8));
            const qreal cellWidth = qreal(inner - (columns - 1) * 8) / columns;
            for (qsizetype i = 0; i < buttons.size(); ++i) {
                SCOPED_TRACE(buttons.at(i)->text().toStdString());
                const int column = int(i) % columns;
                const int row = int(i) / columns;
                // Cell widths can be fractional while widget positions are whole pixels, hence the
                // tolerance of 1.
                EXPECT_NEAR(buttons.at(i)->x(), 12 + column * (cellWidth + 8), 1.0);
                EXPECT_EQ(buttons.at(i)->size(), buttons.at(i)->sizeHint()); // natural size: not cut, not stretched
                if (row > 0) {
                    // buttons.at(i - columns) is the one directly above. bottom() is its last
                    // pixel row, so with that at 27 the lower button may start at 35 or below.
                    EXPECT_GE(buttons.at(i)->y(), buttons.at(i - columns)->geometry().bottom() + 8);
                }
            }
        }
        // Fixes the result at both widths independently of the formula above: the four theme
        // buttons stand in one row at 760, and the last one drops to a lower row at 360.
        const QList<StyledButton *> themeButtons = view->groups().first()->buttons();
        if (width == 360)
            EXPECT_GT(themeButtons.last()->y(), themeButtons.first()->y());
        else
            EXPECT_EQ(themeButtons.last()->y(), themeButtons.first()->y());
    }
}

} // namespace

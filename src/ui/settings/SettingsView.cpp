/*
 * Builds the settings screen once, in the constructor, by adding widgets from top to bottom to the
 * stack inherited from ScrollingScreen. Data flows from AppState to the widgets: folder paths are
 * read while building, and the first two counters are read again whenever AppState reports changed
 * apps or themes. Control flows the other way, since each button runs an AppState operation
 * directly. No button updates the counters itself, so the effect of an operation shows there only
 * through those two signals.
 */
#include "ui/settings/SettingsView.h"

#include "state/AppState.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/MetricRow.h"
#include "ui/kit/OutsideText.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"
#include "ui/settings/SettingsActionGroup.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

SettingsView::SettingsView(AppState *state, QWidget *parent)
    : ScrollingScreen(parent)
    , m_state(state)
{
    setObjectName(u"settingsView"_s);
    auto *title = new ElidedLabel(u"设置"_s, systemFont(18, QFont::Bold));
    title->setObjectName(u"settingsTitle"_s);
    stack()->addWidget(title);
    // The order of these calls is the order on screen, and addCounterRow must also come before
    // refreshCounters, which uses the m_counters it creates. The closing stretch comes last so
    // that spare height gathers below the groups.
    addInfoBoxes();
    addCounterRow();
    addActionGroups();
    finishStack();

    connect(m_state, &AppState::appsChanged, this, &SettingsView::refreshCounters);
    connect(m_state, &AppState::themesChanged, this, &SettingsView::refreshCounters);
    // The signals report later changes only, so the first counts are fetched here.
    refreshCounters();
}

QList<MetricCard *> SettingsView::counters() const
{
    return m_counters->cards();
}

void SettingsView::addInfoBoxes()
{
    struct Box
    {
        QString symbolName;
        QString title;
        QString message;
        QString objectName;
    };
    // The folders are fixed for the life of the state, so they are read once.
    const Box boxes[] = {
        {u"folder"_s, u"本地配置目录"_s, m_state->configurationFolderPath(), u"configurationFolderBox"_s},
        {u"shippingbox"_s, u"主题包目录"_s, m_state->themesFolderPath(), u"themesFolderBox"_s},
        {u"rectangle.stack"_s, u"图标库目录"_s, m_state->libraryFolderPath(), u"libraryFolderBox"_s},
        {u"archivebox"_s, u"自动备份目录"_s, m_state->backupsFolderPath(), u"backupsFolderBox"_s},
        {u"arrow.clockwise.circle"_s, u"图标缓存刷新"_s,
         u"替换后如果 Dock 或 Finder 仍显示旧图标，可以重启 Dock 和 Finder。该操作不会删除文件，但会关闭当前 Finder 窗口。"_s,
         u"iconCacheBox"_s},
    };
    for (const Box &entry : boxes) {
        auto *box = new InfoBox(entry.symbolName, entry.title, entry.message);
        box->setObjectName(entry.objectName);
        OutsideText::setToolTip(box, entry.message);
        stack()->addWidget(box, 0, Qt::AlignLeft);
        m_infoBoxes.append(box);
    }
}

void SettingsView::addCounterRow()
{
    m_counters = new MetricRow({{u"已记录替换"_s, u"recordCountCard"_s},
                                {u"可用主题"_s, u"themeCountCard"_s},
                                {u"配置格式"_s, u"formatCard"_s}});
    m_counters->setObjectName(u"settingsCounters"_s);
    // refreshCounters passes two counts for the three cards, so the text of the last one is set
    // once, here.
    m_counters->cards().last()->setValue(u"JSON"_s);
    stack()->addWidget(m_counters);
}

void SettingsView::addActionGroups()
{
    // The closures copy this pointer instead of capturing the view, so they depend on the state
    // outliving the buttons.
    AppState *state = m_state;
    // Turns a member function into a callback without arguments. The inner lambda copies both
    // pointers, so it stays valid after addActionGroups has returned.
    const auto call = [state](void (AppState::*operation)()) { return [state, operation] { (state->*operation)(); }; };
    // Operations that copy or read many files on the GUI thread.
    const auto callWaiting = [state](void (AppState::*operation)()) {
        return [state, operation] {
            // The object needs a name: it then lives until the closure ends and spans the whole
            // operation, while an unnamed temporary would be gone before the operation began.
            const WaitCursor busy;
            (state->*operation)();
        };
    };
    // Each entry pairs the heading and note with the buttons, and both levels are shown in list
    // order.
    const QList<std::pair<std::pair<QString, QString>, QList<SettingsAction>>> groups = {
        {{u"主题资源"_s, u"导入、导出和定位主题资源目录。"_s},
         {
             {u"导入主题包"_s, callWaiting(&AppState::importThemePackage), u"importThemeButton"_s},
             {u"导出示例包"_s, call(&AppState::exportExampleThemePackage), u"exportExampleThemeButton"_s},
             {u"打开主题目录"_s, call(&AppState::openThemesFolder), u"openThemesFolderButton"_s},
             {u"打开图库目录"_s, call(&AppState::openLibraryFolder), u"openLibraryFolderButton"_s},
         }},
        {{u"配置备份"_s, u"导出当前替换记录和图标缓存；导入前会自动保留一份安全备份。"_s},
         {
             {u"导出配置备份"_s, callWaiting(&AppState::exportConfigurationBackup), u"exportBackupButton"_s},
             {u"导入配置备份"_s, callWaiting(&AppState::importConfigurationBackup), u"importBackupButton"_s},
             {u"打开备份目录"_s, call(&AppState::openBackupsFolder), u"openBackupsFolderButton"_s},
         }},
        {{u"维护"_s, u"定位本地配置、刷新缓存、恢复默认图库或清理本地日志。"_s},
         {
             {u"打开配置目录"_s, call(&AppState::openConfigurationFolder), u"openConfigurationFolderButton"_s},
             {u"重新安装默认图标"_s, callWaiting(&AppState::reinstallBundledLibraryIcons), u"reinstallLibraryIconsButton"_s},
             {u"刷新 Dock 和 Finder"_s, call(&AppState::refreshIconCache), u"refreshCacheButton"_s},
             {u"清空操作日志"_s, call(&AppState::clearOperationLog), u"clearLogButton"_s},
         }},
    };
    for (const auto &[texts, actions] : groups) {
        auto *group = new SettingsActionGroup(texts.first, texts.second, actions);
        stack()->addWidget(group);
        m_groups.append(group);
    }
}

void SettingsView::refreshCounters()
{
    // The values go to the cards by position: 5 configured applications and 3 themes give 5, then
    // 3. The cast is there because a braced list does not accept an implicit narrowing from the
    // list's size type to int.
    m_counters->setCounts({m_state->configuredCount(), int(m_state->themes().size())});
}

} // namespace sorvella

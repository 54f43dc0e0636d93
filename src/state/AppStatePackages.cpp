/*
 * Runs the user's commands for theme packages, configuration backups, the folders behind them and
 * the operation log. Commands that import, export or clear first call beginOperation and return
 * silently if it yields nothing; those with a panel then treat a cancelled or empty choice as a
 * quiet end. Store exceptions are caught here and become failure messages, usually with a log
 * entry. Theme import takes two steps: a preview is kept as the pending import, then confirmed or
 * cancelled. Revealing or opening a folder takes no operation and writes no log entry.
 */
#include "state/AppState.h"

#include "services/ConfigurationStoreError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/Panels.h"
#include "state/WorkerSteps.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

QString lastPathComponent(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The store checks these before it writes the automatic backup; nothing has changed then.
bool isRefusedBeforeAnyChange(const std::exception &error)
{
    const auto *storeError = dynamic_cast<const ConfigurationStoreError *>(&error);
    return storeError
           && (storeError->code() == ConfigurationStoreError::Code::invalidBackup
               || storeError->code() == ConfigurationStoreError::Code::backupSourceInSupportFolder
               || storeError->code() == ConfigurationStoreError::Code::damagedBackupFile);
}

} // namespace

void AppState::importThemePackage()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> folder = m_panels.openFolder(u"选择包含 manifest.json 的 .icontheme 主题包目录"_s);
    if (!folder || folder->isEmpty())
        return;
    try {
        // Nothing is installed or logged yet. The preview waits as the pending import until
        // confirmThemeImport or cancelThemeImport clears it.
        setPendingThemeImport(m_services->themePackageStore.previewThemePackage(*folder));
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::importTheme, text);
    }
}

// Once the operation has begun, each way out clears the pending import, so after a failure the
// user has to choose the folder again. If the operation cannot begin, the pending import stays and
// can be confirmed later.
void AppState::confirmThemeImport(IconTheme theme)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    if (!theme.sourceDirectory) {
        reportFailure(u"无法找到待导入的主题包目录。"_s);
        setPendingThemeImport(std::nullopt);
        return;
    }
    IconTheme installed;
    try {
        installed = m_services->themePackageStore.importThemePackage(*theme.sourceDirectory);
    } catch (const std::exception &error) {
        setPendingThemeImport(std::nullopt);
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::importTheme, text);
        return;
    }
    // The list is reloaded before the success message, so the new theme is already loaded when it
    // is announced.
    loadThemes();
    setPendingThemeImport(std::nullopt);
    // Uses the name the store returned for the installed theme, not the one from the preview.
    const QString text = u"已导入主题："_s + installed.name + u"。"_s;
    succeedAndLog(OperationLogAction::importTheme, text);
}

void AppState::cancelThemeImport()
{
    setPendingThemeImport(std::nullopt);
}

void AppState::exportTheme(IconTheme theme)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> destination =
        m_panels.saveLocation(theme.id + u".icontheme"_s, u"选择主题包导出位置"_s);
    if (!destination || destination->isEmpty())
        return;
    const QString label = u"正在导出主题"_s;
    std::optional<ThemePackageStore::Export> exported;
    try {
        // The store refuses a target that holds or lies inside the package it reads, or the installed themes.
        exported = m_services->themePackageStore.beginExport(theme, *destination);
    } catch (const std::exception &error) {
        // No icon work starts on this path, so progress is sent here by hand, with a total of 0.
        Q_EMIT operationProgress(label, 0, 0);
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::exportTheme, text);
        return;
    }

    // Exceptions are caught inside the step and returned as text, so one failing icon does not
    // throw out of the worker run. The lambda refers to the local export and is valid only while
    // this method runs.
    const std::function<std::optional<QString>(qsizetype)> writeIcon = [&](qsizetype index) {
        try {
            exported->writeIcon(index);
        } catch (const std::exception &error) {
            return std::optional(errorDescription(error));
        }
        // Spelled out as an optional string because both returns of the lambda must have the same
        // type; a bare nullopt would not compile.
        return std::optional<QString>();
    };
    const QList<std::optional<QString>> errors =
        runOnWorkers(label, exported->iconCount(), writeIcon, progressSignal());
    // The first failing icon in the package's order is the one reported; what was written stays.
    const auto failed =
        std::find_if(errors.cbegin(), errors.cend(), [](const std::optional<QString> &text) { return text.has_value(); });
    if (failed != errors.cend()) {
        // The first star reads the iterator, the second the text in the optional.
        failAndLog(OperationLogAction::exportTheme, **failed);
        return;
    }
    const QString text = u"已导出主题包："_s + lastPathComponent(*destination) + u"。"_s;
    succeedAndLog(OperationLogAction::exportTheme, text);
}

void AppState::exportExampleThemePackage()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> destination =
        m_panels.saveLocation(u"example-theme.icontheme"_s, u"导出一个可编辑的主题包示例"_s);
    if (!destination || destination->isEmpty())
        return;
    try {
        m_services->themePackageStore.writeExampleThemePackage(*destination);
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::exportTheme, text);
        return;
    }
    const QString text = u"已导出示例主题包。编辑 manifest.json 和 icons 目录后即可导入。"_s;
    // Logged under the same action as a real theme export.
    succeedAndLog(OperationLogAction::exportTheme, text);
}

// A theme without a source directory has nothing to reveal, so the user is told to export it
// first.
void AppState::revealThemePackage(IconTheme theme)
{
    if (!theme.sourceDirectory) {
        reportFailure(u"内置主题没有独立的主题包目录。你可以先导出为 .icontheme 后再编辑。"_s);
        return;
    }
    if (const std::optional<QString> refusal = m_services->workspaceOpener.reveal(*theme.sourceDirectory))
        reportFailure(u"无法在 Finder 中显示主题包目录："_s + *refusal);
}

// The opener can fail in two ways, by returning a text or by throwing. Both end up in one message
// after the caller's phrase, and success shows nothing.
void AppState::openFolder(const QString &folder, const QString &failurePhrase)
{
    std::optional<QString> failure;
    try {
        failure = m_services->workspaceOpener.openDirectory(folder);
    } catch (const std::exception &error) {
        failure = errorDescription(error);
    }
    if (failure)
        reportFailure(failurePhrase + *failure);
}

void AppState::openConfigurationFolder()
{
    openFolder(m_services->configurationStore.supportDirectory(), u"无法打开配置目录："_s);
}

void AppState::openThemesFolder()
{
    openFolder(m_services->themePackageStore.installedThemesDirectory(), u"无法打开主题目录："_s);
}

void AppState::openLibraryFolder()
{
    openFolder(m_services->configurationStore.libraryDirectory(), u"无法打开图标库目录："_s);
}

void AppState::openBackupsFolder()
{
    openFolder(m_services->configurationStore.backupsDirectory(), u"无法打开备份目录："_s);
}

void AppState::exportConfigurationBackup()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> destination =
        m_panels.saveLocation(u"Sorvella Backup.sorvellabackup"_s, u"导出当前替换记录和本地图标缓存"_s);
    if (!destination || destination->isEmpty())
        return;
    try {
        // Refused by the store when the target is, holds or lies inside the support folder.
        m_services->configurationStore.exportBackup(*destination);
    } catch (const std::exception &error) {
        const QString text = u"导出配置备份失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::exportBackup, text);
        return;
    }
    const QString text = u"已导出配置备份："_s + lastPathComponent(*destination) + u"。"_s;
    succeedAndLog(OperationLogAction::exportBackup, text);
}

void AppState::importConfigurationBackup()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> source =
        m_panels.openFolder(u"选择包含 replacements.json 的 .sorvellabackup 备份目录"_s);
    if (!source || source->isEmpty())
        return;
    try {
        // The errors sorted by isRefusedBeforeAnyChange leave the live configuration untouched, so
        // for them the list is not rescanned.
        m_services->configurationStore.restoreBackup(*source);
    } catch (const std::exception &error) {
        if (!isRefusedBeforeAnyChange(error)) {
            // The live files may be partly replaced. Rescan first, since a scan
            // clears the error message as it starts, so the list shows what is
            // on disk and the failure stays shown.
            startScan();
        }
        const QString text = u"导入配置备份失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::importBackup, text);
        return;
    }
    const QString text = u"已导入配置备份。导入前的配置已自动备份。"_s;
    succeedAndLog(OperationLogAction::importBackup, text);
    // Queued, so the scan starts from the event loop after this method has returned and its
    // operation object is gone. With this as the context object, the call is dropped if the
    // AppState is destroyed first.
    QMetaObject::invokeMethod(this, [this] { scanApplications(); }, Qt::QueuedConnection);
}

// Neither outcome is logged: an entry about the clearing would refill the log just emptied. On
// failure the shown log is left as it was.
void AppState::clearOperationLog()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    try {
        m_services->configurationStore.clearOperationLog();
    } catch (const std::exception &error) {
        reportFailure(u"清空操作日志失败："_s + errorDescription(error));
        return;
    }
    setOperationLog({});
    reportSuccess(u"已清空操作日志。"_s);
}

} // namespace sorvella

#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/ErrorDescription.h"

#include <QPromise>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace sorvella {

QFuture<void> AppState::scanApplications()
{
    // Its start installs bundled icons and themes, which an operation in flight must not meet.
    if (m_isBusy)
        return QtFuture::makeReadyFuture();
    return startScan();
}

QFuture<void> AppState::startScan()
{
    const quint64 generation = ++m_latestScanGeneration;
    ++m_runningScans;
    setIsScanning(true);
    setLastErrorMessage(std::nullopt);
    // The window starts the first scan as it is shown; the alert follows the
    // clearing above, and comes before any change could move a file aside.
    if (!m_didReportUnreadableStoreFiles) {
        m_didReportUnreadableStoreFiles = true;
        reportUnreadableStoreFiles();
        settleStoppedRun();
    }
    setOperationLog(m_services->configurationStore.loadOperationLog());
    installBundledLibraryIcons();
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    loadThemes();

    // The merge always comes later, through the event loop, so the scan is
    // still running when this returns: a continuation attached to a walk that
    // is already over would run inside this call.
    auto merged = std::make_shared<QPromise<void>>();
    merged->start();
    QFuture<QList<AppIconRecord>> walk = m_services->scanner.scanInBackground();
    m_walks.append(walk);
    walk.then(this, [this, generation, merged](QFuture<QList<AppIconRecord>> scan) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, merged, scan] {
                m_walks.removeIf([](const QFuture<QList<AppIconRecord>> &other) { return other.isFinished(); });
                QList<AppIconRecord> scanned;
                try {
                    scanned = scan.result();
                } catch (...) {
                    // Never expected from the scanner; the flag must still fall for the last scan.
                    if (--m_runningScans == 0)
                        setIsScanning(false);
                    merged->setException(std::current_exception());
                    merged->finish();
                    return;
                }
                finishScan(generation, std::move(scanned));
                merged->finish();
            },
            Qt::QueuedConnection);
    });
    return merged->future();
}

void AppState::finishScan(quint64 generation, QList<AppIconRecord> scanned)
{
    --m_runningScans;
    // An older scan may end after a newer one started; its list is out of date.
    if (generation == m_latestScanGeneration) {
        // Read now rather than before the walk, so records saved meanwhile are merged.
        const QMap<QString, IconReplacement> records = m_services->configurationStore.loadReplacements();
        for (AppIconRecord &app : scanned)
            app = mergedWithRecord(std::move(app), records);
        setApps(std::move(scanned));
        m_hasScannedApps = true;
        if (!m_selectedAppID && !m_apps.isEmpty())
            setSelectedAppID(m_apps.first().id);
        if (!m_didOfferReapplyPrompt && !reapplyCandidates().isEmpty()) {
            m_didOfferReapplyPrompt = true;
            setShouldPromptReapply(true);
        }
    }
    if (m_runningScans == 0)
        setIsScanning(false);
}

AppIconRecord AppState::mergedWithRecord(AppIconRecord scanned, const QMap<QString, IconReplacement> &records) const
{
    if (const std::optional<IconReplacement> record = replacementFor(records, scanned.bundleIdentifier))
        showScannedRecord(scanned, record);
    return scanned;
}

void AppState::installBundledLibraryIcons()
{
    int added = 0;
    try {
        added = m_services->configurationStore.installBundledLibraryIconsIfNeeded(false);
    } catch (const std::exception &error) {
        appendLog(OperationLogAction::importLibrary, OperationLogResult::failure, std::nullopt,
                  u"安装内置默认图标失败："_s + errorDescription(error));
        return;
    }
    if (added > 0)
        appendLog(OperationLogAction::importLibrary, OperationLogResult::success, std::nullopt,
                  u"已安装 "_s + QString::number(added) + u" 个内置默认图标到图标库。"_s);
}

void AppState::loadThemes()
{
    try {
        m_services->themePackageStore.installBundledThemesIfNeeded();
    } catch (const std::exception &error) {
        appendLog(OperationLogAction::importTheme, OperationLogResult::failure, std::nullopt,
                  u"安装内置主题失败："_s + errorDescription(error));
    }
    const QList<IconTheme> installed = m_services->themePackageStore.loadInstalledThemes();
    QSet<QString> installedIDs;
    for (const IconTheme &theme : installed)
        installedIDs.insert(theme.id);

    QList<IconTheme> themes;
    for (const IconTheme &theme : IconTheme::samples()) {
        if (!installedIDs.contains(theme.id))
            themes.append(theme);
    }
    themes.append(installed);
    setThemes(std::move(themes));

    const bool selectionListed = m_selectedThemeID
        && std::any_of(m_themes.cbegin(), m_themes.cend(),
                       [this](const IconTheme &theme) { return theme.id == *m_selectedThemeID; });
    if (!selectionListed)
        setSelectedThemeID(m_themes.isEmpty() ? std::nullopt : std::optional(m_themes.first().id));
}

void AppState::select(AppIconRecord app)
{
    setSelectedAppID(app.id);
}

} // namespace sorvella

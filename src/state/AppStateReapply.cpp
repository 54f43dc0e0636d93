#include "state/AppState.h"

#include "services/ConfigurationBackup.h"
#include "services/ConfigurationStoreError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/RunJournal.h"
#include "state/WorkerSteps.h"

#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

const QString noSavedConfigurationText = u"当前没有已保存的图标配置。"_s;

// The saved record brought up to date with where and what the application is now.
IconReplacement refreshedRecord(const IconReplacement &saved, const AppIconRecord &app,
                                std::optional<QDateTime> modificationDate, QDateTime appliedAt)
{
    IconReplacement refreshed = saved;
    refreshed.appPath = app.path;
    refreshed.appVersion = app.version;
    refreshed.appModificationDate = std::move(modificationDate);
    refreshed.appliedAt = std::move(appliedAt);
    return refreshed;
}

// A re-apply sets the copy its record names, so its journal needs no checksum:
// settling prepares the copy again.
RunJournalTarget reappliedTarget(const IconReplacement &saved, const AppIconRecord &app,
                                 std::optional<QDateTime> dateBefore, QDateTime appliedAt,
                                 std::optional<JournaledIcon> iconBefore)
{
    return {saved, std::move(dateBefore), refreshedRecord(saved, app, std::nullopt, std::move(appliedAt)),
            std::nullopt, std::move(iconBefore)};
}

} // namespace

QString AppState::existingStoredCopy(const ConfigurationStore &store, const IconReplacement &record)
{
    if (record.iconFileName) {
        const QString copy = store.storedIconURL(*record.iconFileName);
        if (!copy.isEmpty() && QFileInfo::exists(copy))
            return copy;
    }
    throw ConfigurationStoreError(ConfigurationStoreError::Code::missingStoredIcon);
}

void AppState::requestReapplyAll()
{
    // Only asks; the change comes with the answer, under its own operation.
    if (isBusy())
        return;
    if (configuredCount() > 0)
        setIsReapplyConfirmationPresented(true);
    else
        reportFailure(noSavedConfigurationText);
}

namespace {

const QString reapplyingLabel = u"正在重新应用"_s;

// An installed application with its record as the file had it at the start.
struct ReapplyTarget
{
    AppIconRecord app;
    IconReplacement saved;
};

// One application's stored copy made ready on its worker before any bundle
// changes, with what the journal keeps of the bundle; or the error.
struct PreparedReapply
{
    std::optional<QDateTime> dateBefore;
    std::optional<JournaledIcon> iconBefore;
    IconApplier::PreparedIcon icon;
    IconImage shownIcon;
    std::optional<QString> errorText;
};

// One application's re-application on its worker: the refreshed record, or the error.
struct ReapplyStep
{
    std::optional<IconReplacement> refreshed;
    QString errorText;
};

} // namespace

void AppState::reapplyAll()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    ConfigurationStore &store = m_services->configurationStore;
    // Each application's own step would have failed with the same error.
    const std::optional<QString> openError = openedRunJournal();
    const QMap<QString, IconReplacement> snapshot = store.loadReplacements();
    // Copies, not positions: events handled while the workers run (a scan
    // finishing) may replace the list, which is patched by id afterwards.
    QList<ReapplyTarget> targets;
    for (const AppIconRecord &app : std::as_const(m_apps)) {
        if (const std::optional<IconReplacement> saved = replacementFor(snapshot, app.bundleIdentifier))
            targets.append({app, *saved});
    }

    const IconApplier &applier = m_services->iconApplier;
    const std::function<PreparedReapply(qsizetype)> prepareStep = [&](qsizetype index) {
        const auto &[app, saved] = targets.at(index);
        PreparedReapply prepared;
        if (openError) {
            prepared.errorText = openError;
            return prepared;
        }
        try {
            prepared.dateBefore = recordedModificationDate(app.path);
            prepared.iconBefore = RunJournal::iconBefore(saved, prepared.dateBefore, app.path);
            prepared.icon = applier.prepareIcon(existingStoredCopy(store, saved));
            prepared.shownIcon = AppScanner::shownIcon(prepared.icon.normalized.bitmaps());
            // Only the encoded form is kept until the bundle is set.
            prepared.icon.normalized = IconImage();
        } catch (const std::exception &error) {
            prepared.errorText = errorDescription(error);
        }
        return prepared;
    };
    QList<PreparedReapply> prepared = runOnWorkers(reapplyingLabel, targets.size(), prepareStep, progressSignal());

    QList<RunJournalTarget> journaled;
    for (qsizetype index = 0; index < targets.size(); ++index) {
        const PreparedReapply &step = prepared.at(index);
        const auto &[app, saved] = targets.at(index);
        if (!step.errorText)
            journaled.append(reappliedTarget(saved, app, step.dateBefore, currentTime(), step.iconBefore));
    }
    // Each application's own step would have failed with the same error.
    if (const std::optional<QString> journalError = saveFirstRecords(journaled, {})) {
        for (PreparedReapply &step : prepared) {
            if (!step.errorText)
                step.errorText = journalError;
        }
    }

    // Setting the icons is quick next to preparing them: the progress was reported above.
    const std::function<ReapplyStep(qsizetype)> setStep = [&](qsizetype index) {
        const auto &[app, saved] = targets.at(index);
        const PreparedReapply &ready = prepared.at(index);
        ReapplyStep step;
        if (ready.errorText) {
            step.errorText = *ready.errorText;
            return step;
        }
        try {
            applier.setPreparedIcon(ready.icon, app.path);
            step.refreshed = refreshedRecord(saved, app, recordedModificationDate(app.path), currentTime());
        } catch (const std::exception &error) {
            step.errorText = errorDescription(error);
        }
        return step;
    };
    const QList<ReapplyStep> steps =
        runOnWorkers(QString(), targets.size(), setStep, [](const QString &, int, int) {});

    QList<ReplacementChange> changes;
    for (const ReapplyStep &step : steps) {
        if (step.refreshed)
            changes.append({step.refreshed->bundleIdentifier, *step.refreshed});
    }
    // The icons are set whatever this write does. When it fails, the records
    // still name the copies now shown, and the journal stays for the next
    // start to date them.
    const bool recordsWritten = saveRecordDates(changes);
    if (recordsWritten)
        endJournaledRun();

    int successCount = 0;
    QStringList failureDetails;
    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (qsizetype index = 0; index < targets.size(); ++index) {
        const auto &[app, saved] = targets.at(index);
        const ReapplyStep &step = steps.at(index);
        if (!step.refreshed) {
            failureDetails.append(app.name + u"："_s + step.errorText);
            continue;
        }
        ++successCount;
        // The list shows the record on disk.
        const IconReplacement shown = recordsWritten ? *step.refreshed : saved;
        patches.insert(app.id, [shown, shownIcon = prepared.at(index).shownIcon](AppIconRecord &listed) {
            showApplied(listed, shown, shownIcon);
        });
    }
    prepared.clear();
    patchApps(patches);

    const QString firstDetails = failureDetails.mid(0, 3).join(u"；"_s);
    if (successCount == 0) {
        const QString text = targets.isEmpty() ? noSavedConfigurationText : u"重新应用失败："_s + firstDetails;
        failAndLog(OperationLogAction::reapplyAll, text);
        return;
    }
    const QString detailPart = firstDetails.isEmpty() ? QString() : u" 失败详情："_s + firstDetails;
    const QString text = u"已重新应用 "_s + QString::number(successCount) + u" 个图标，失败 "_s
                         + QString::number(failureDetails.size()) + u" 个。"_s + detailPart;
    succeedAndLog(OperationLogAction::reapplyAll, text, std::nullopt,
                  failureDetails.isEmpty() ? OperationLogResult::success : OperationLogResult::partial);
}

void AppState::reapply(AppIconRecord app)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const QString noSavedRecordText = u"这个应用没有已保存的图标配置。"_s;
    if (!app.replacement) {
        reportFailure(noSavedRecordText);
        return;
    }
    ConfigurationStore &store = m_services->configurationStore;
    try {
        openRunJournal();
        // The record on disk, not the one the caller holds: a backup import
        // may have replaced it since the list was scanned.
        const std::optional<IconReplacement> saved = replacementFor(store.loadReplacements(), app.bundleIdentifier);
        if (!saved) {
            reportFailure(noSavedRecordText);
            return;
        }
        const QString storedCopy = existingStoredCopy(store, *saved);
        const std::optional<QDateTime> dateBefore = recordedModificationDate(app.path);
        beginJournaledRun({reappliedTarget(*saved, app, dateBefore, currentTime(),
                                           RunJournal::iconBefore(saved, dateBefore, app.path))},
                          {});
        IconImage normalized;
        try {
            normalized = m_services->iconApplier.applyIcon(storedCopy, app.path);
        } catch (const std::exception &) {
            // Neither the bundle nor its record changed.
            endJournaledRun();
            throw;
        }
        const IconReplacement refreshed =
            refreshedRecord(*saved, app, recordedModificationDate(app.path), currentTime());
        // When this fails, the journal stays, and the next start dates the record.
        store.saveReplacement(refreshed);
        endJournaledRun();
        markApp(app, refreshed, CompatibilityStatus::mayNeedRefresh, AppScanner::shownIcon(normalized.bitmaps()));
        const QString text = u"已重新应用 "_s + app.name + u" 的图标。"_s;
        succeedAndLog(OperationLogAction::reapplyAll, text, app);
    } catch (const std::exception &error) {
        const QString text = u"重新应用 "_s + app.name + u" 失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::reapplyAll, text, app);
    }
}

void AppState::requestOrphanCleanup()
{
    // Only asks; the change comes with the answer, under its own operation.
    if (isBusy())
        return;
    if (orphanedReplacements().isEmpty())
        reportFailure(u"当前没有找不到目标应用的历史配置。"_s);
    else
        setIsOrphanCleanupConfirmationPresented(true);
}

void AppState::cleanupOrphanedReplacements()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const QList<IconReplacement> orphaned = orphanedReplacements();
    if (!orphaned.isEmpty()) {
        // The notice promises the records stay in a local backup, so nothing
        // is removed unless that backup was written.
        try {
            ConfigurationBackup(m_services->configurationStore).createSafetyBackup();
        } catch (const std::exception &error) {
            failAndLog(OperationLogAction::cleanupOrphaned, u"清理孤立配置失败："_s + errorDescription(error));
            setIsOrphanCleanupConfirmationPresented(false);
            return;
        }
    }
    // One read and one write for all of them; a write that fails removes none.
    QList<ReplacementChange> removals;
    for (const IconReplacement &record : orphaned)
        removals.append({record.bundleIdentifier, std::nullopt});
    // Only the count of removals tells the user something was left.
    const int removed = saveRecords(removals) ? 0 : int(orphaned.size());
    const QString countText =
        u"已清理 "_s + QString::number(removed) + u" 条孤立配置，保留的图标文件和备份未受影响。"_s;
    if (removed == orphaned.size()) {
        succeedAndLog(OperationLogAction::cleanupOrphaned, countText);
    } else {
        reportFailure(u"孤立配置清理不完整：成功 "_s + QString::number(removed) + u" 条，共 "_s
                      + QString::number(orphaned.size()) + u" 条。"_s);
        appendLog(OperationLogAction::cleanupOrphaned, OperationLogResult::partial, std::nullopt, countText);
    }
    setIsOrphanCleanupConfirmationPresented(false);
}

void AppState::refreshIconCache()
{
    try {
        m_services->iconCacheRefresher.restartDockAndFinder();
    } catch (const std::exception &error) {
        const QString text = u"刷新 Dock/Finder 失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::refreshCache, text);
        return;
    }
    const QString text = u"已请求重启 Dock 和 Finder。图标缓存通常会在几秒内刷新。"_s;
    succeedAndLog(OperationLogAction::refreshCache, text);
}

} // namespace sorvella

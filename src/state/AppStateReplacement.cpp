#include "state/AppState.h"

#include "services/AppScanner.h"
#include "services/IconApplierError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/Panels.h"
#include "state/RunJournal.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace sorvella {

void AppState::chooseReplacementIcon(AppIconRecord app)
{
    // Only asks; the change comes with the answer, under its own operation.
    if (isBusy())
        return;
    const std::optional<QString> path = m_panels.openImageFile(u"选择要替换为的图标文件"_s);
    if (!path || path->isEmpty())
        return;
    std::optional<IconImage> image = imageAt(*path);
    if (!image) {
        reportFailure(IconApplierError(IconApplierError::Code::cannotLoadImage).description());
        return;
    }
    setPendingIconReplacement(PendingIconReplacement(std::move(app), *path, std::move(*image)));
}

void AppState::confirmIconReplacement(PendingIconReplacement pending)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const AppIconRecord &app = pending.app;
    try {
        const AppliedIcon applied = applyCustomIconFile(app, pending.sourceURL, u"自定义图标"_s);
        setPendingIconReplacement(std::nullopt);
        markApp(app, applied.record, CompatibilityStatus::mayNeedRefresh, applied.shownIcon);
        const QString text = u"已替换 "_s + app.name + u" 的图标。Dock 或 Finder 可能需要刷新缓存。"_s;
        succeedAndLog(OperationLogAction::replaceCustom, text, app);
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        setPendingIconReplacement(std::nullopt);
        failAndLog(OperationLogAction::replaceCustom, text, app);
    }
}

void AppState::cancelIconReplacement()
{
    setPendingIconReplacement(std::nullopt);
}

void AppState::requestRestoreDefaultIcon(AppIconRecord app)
{
    // Only asks; the change comes with the answer, under its own operation.
    if (isBusy())
        return;
    if (app.replacement)
        setPendingRestoreApp(std::move(app));
    else
        reportFailure(u"这个应用当前没有保存的替换配置。"_s);
}

void AppState::restoreDefaultIcon(AppIconRecord app)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    try {
        m_services->iconApplier.restoreDefaultIcon(app.path);
        m_services->configurationStore.removeReplacement(app.bundleIdentifier);
        markApp(app, std::nullopt, CompatibilityStatus::supported, app.originalIcon.value_or(app.icon));
        const QString text = u"已恢复 "_s + app.name + u" 的默认图标。"_s;
        succeedAndLog(OperationLogAction::restoreDefault, text, app);
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::restoreDefault, text, app);
    }
}

AppState::AppliedIcon AppState::applyCustomIconFile(const AppIconRecord &app, const QString &imagePath,
                                                    const QString &displayName)
{
    ConfigurationStore &store = m_services->configurationStore;
    const IconApplier &applier = m_services->iconApplier;
    // Read first so that a vanished or unreadable file fails as unreadable, not as a failed copy.
    const IconApplier::PreparedIcon prepared = applier.prepareIcon(imagePath);
    openRunJournal();
    const std::optional<IconReplacement> previous = replacementFor(store.loadReplacements(), app.bundleIdentifier);

    // The copy and the record come first: once the icon is set, a record on disk names it.
    IconReplacement record = recordOfApp(app);
    const std::optional<QDateTime> dateBefore = record.appModificationDate;
    record.source = IconReplacementSource::custom;
    record.displayName = displayName;
    record.iconFileName = store.copyIconIntoStore(imagePath, app.bundleIdentifier);
    record.appliedAt = currentTime();
    beginJournaledRun({{previous, dateBefore, record, RunJournal::checksumOf(prepared.icns),
                        RunJournal::iconBefore(previous, dateBefore, app.path)}},
                      {{app.bundleIdentifier, record}});

    try {
        applier.setPreparedIcon(prepared, app.path);
    } catch (const std::exception &) {
        // The bundle is unchanged; only the record must go back, at best
        // effort: the error that made it necessary is the one reported. When
        // that fails too, the journal stays for the next start to settle.
        if (!saveRecords({{app.bundleIdentifier, previous}}))
            endJournaledRun();
        throw;
    }
    IconReplacement dated = record;
    dated.appModificationDate = recordedModificationDate(app.path);
    const bool datesWritten = saveRecordDates({{app.bundleIdentifier, dated}});
    // Without the dates on disk the journal stays, and the next start dates the record.
    if (datesWritten)
        endJournaledRun();
    return {datesWritten ? dated : record, AppScanner::shownIcon(prepared.normalized.bitmaps())};
}

AppState::PutBackIcon AppState::putBackIcon(const AppIconRecord &app, const std::optional<IconReplacement> &earlier,
                                            const std::optional<QDateTime> &dateBefore) const
{
    const IconApplier &applier = m_services->iconApplier;
    if (!earlier) {
        applier.restoreDefaultIcon(app.path);
        return {std::nullopt, app.originalIcon.value_or(app.icon)};
    }
    const IconImage normalized =
        applier.applyIcon(existingStoredCopy(m_services->configurationStore, *earlier), app.path);
    return {datedAfterPutBack(earlier, dateBefore, recordedModificationDate(app.path)),
            AppScanner::shownIcon(normalized.bitmaps())};
}

} // namespace sorvella

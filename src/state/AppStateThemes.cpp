#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/RunJournal.h"
#include "state/StagedWrites.h"
#include "state/ThemeRun.h"
#include "state/WorkerSteps.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sorvella {

void AppState::prepareThemeApplication(IconTheme theme)
{
    // Only asks; the change comes with the answer, under its own operation.
    if (isBusy())
        return;
    QList<AppIconRecord> applicable;
    QList<AppIconRecord> permission;
    QList<AppIconRecord> protectedApps;
    for (const AppIconRecord &app : std::as_const(m_apps)) {
        if (!theme.supports(app))
            continue;
        switch (app.compatibility) {
        case CompatibilityStatus::supported:
        case CompatibilityStatus::mayNeedRefresh:
            applicable.append(app);
            break;
        case CompatibilityStatus::needsPermission:
        case CompatibilityStatus::unknown:
            permission.append(app);
            break;
        case CompatibilityStatus::systemProtected:
            protectedApps.append(app);
            break;
        }
    }
    if (applicable.isEmpty() && permission.isEmpty() && protectedApps.isEmpty()) {
        reportFailure(u"这套主题暂时没有匹配到本机应用。"_s);
        return;
    }
    setPendingThemePlan(ThemeApplicationPlan(std::move(theme), std::move(applicable), std::move(permission),
                                             std::move(protectedApps)));
}

namespace {

const QString applyingLabel = u"正在应用主题"_s;
const QString rollingBackLabel = u"正在回滚主题"_s;

// One application's icon made ready on its worker, before any bundle
// changes. Its stored copy waits on disk beside the copies in "Icons".
struct PreparedThemeIcon
{
    // Complete when there is no error; dated as the bundle is before the run.
    IconReplacement record;
    IconApplier::PreparedIcon icon;
    // What the run's journal names the icon by, and the one the bundle shows before.
    QString iconChecksum;
    std::optional<JournaledIcon> iconBefore;
    std::optional<StagedFile> copy;
    IconImage shownIcon;
    std::optional<QString> errorText;
};

// One bundle's new icon file, written beside its icon, or why it could not be.
struct StagedThemeIcon
{
    std::optional<StagedFile> file;
    std::optional<QString> errorText;
};

bool anyFailure(const QList<std::optional<QString>> &failures)
{
    return std::any_of(failures.cbegin(), failures.cend(),
                       [](const std::optional<QString> &text) { return text.has_value(); });
}

} // namespace

void AppState::confirmThemeApplication(ThemeApplicationPlan plan)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const IconTheme &theme = plan.theme;
    const ConfigurationStore &store = m_services->configurationStore;
    // Each application's own step would have failed with the same error.
    const std::optional<QString> openError = openedRunJournal();
    ThemeRun run(store.loadReplacements());

    // The run works on its own copies: events handled while the workers run
    // (a scan finishing) may replace the list, which is patched by id afterwards.
    QList<AppIconRecord> targets;
    for (const AppIconRecord &planned : std::as_const(plan.applicableApps)) {
        const qsizetype index = indexOfApp(planned.id);
        if (index >= 0)
            targets.append(m_apps.at(index));
    }

    // Every icon is drawn and encoded, and its copy written beside the copies
    // in "Icons", first; no bundle changes yet.
    const IconApplier &applier = m_services->iconApplier;
    const ThemeIconRenderer &renderer = m_services->themeIconRenderer;
    const std::function<PreparedThemeIcon(qsizetype)> prepareStep = [&](qsizetype index) {
        const AppIconRecord &app = targets.at(index);
        PreparedThemeIcon prepared;
        if (openError) {
            prepared.errorText = openError;
            return prepared;
        }
        const QDateTime appliedAt = currentTime();
        try {
            // Dated before anything is written into the bundle.
            prepared.record = recordOfApp(app);
            prepared.iconBefore = RunJournal::iconBefore(run.savedRecord(app.bundleIdentifier),
                                                         prepared.record.appModificationDate, app.path);
            IconApplier::PreparedIcon icon;
            StagedIconCopy copy;
            if (const std::optional<QString> packageIcon = theme.iconURL(app)) {
                icon = applier.prepareIcon(*packageIcon);
                copy = store.stageIconCopy(*packageIcon, app.bundleIdentifier);
            } else {
                const IconImage drawn = renderer.renderIcon(app, theme, ThemeIconRenderer::defaultCanvasSize);
                icon = applier.prepareIcon(drawn);
                copy = store.stageGeneratedThemeIcon(drawn, app.bundleIdentifier, theme.id);
            }
            prepared.iconChecksum = RunJournal::checksumOf(icon.icns);
            prepared.shownIcon = AppScanner::shownIcon(icon.normalized.bitmaps());
            // Only the encoded form is kept until the bundle is set.
            icon.normalized = IconImage();
            prepared.icon = std::move(icon);
            prepared.copy = copy.file;
            prepared.record.source = IconReplacementSource::theme;
            prepared.record.displayName = theme.name;
            prepared.record.themeID = theme.id;
            prepared.record.iconFileName = copy.fileName;
            prepared.record.appliedAt = appliedAt;
        } catch (const std::exception &error) {
            prepared.errorText = errorDescription(error);
        }
        return prepared;
    };
    QList<PreparedThemeIcon> prepared = runOnWorkers(applyingLabel, targets.size(), prepareStep, progressSignal());

    QList<std::optional<QString>> failures(targets.size());
    QList<std::optional<StagedFile>> copies(targets.size());
    for (qsizetype index = 0; index < targets.size(); ++index) {
        failures[index] = prepared.at(index).errorText;
        if (!failures.at(index))
            copies[index] = prepared.at(index).copy;
    }
    // The copies are in "Icons" before any record names them.
    const QList<std::optional<QString>> copyFailures = commitStagedFiles(copies);
    copies.clear();
    for (qsizetype index = 0; index < targets.size(); ++index) {
        if (copyFailures.at(index))
            failures[index] = copyFailures.at(index);
    }

    QList<WrittenThemeRecord> written;
    QList<ReplacementChange> intended;
    QList<RunJournalTarget> journaled;
    for (qsizetype index = 0; index < targets.size(); ++index) {
        const PreparedThemeIcon &step = prepared.at(index);
        if (!failures.at(index)) {
            written.append({index, step.record, step.record.appModificationDate, step.shownIcon});
            intended.append({step.record.bundleIdentifier, step.record});
            journaled.append({run.savedRecord(step.record.bundleIdentifier), step.record.appModificationDate,
                              step.record, step.iconChecksum, step.iconBefore});
        }
    }
    // The first records write: every intended record at once, after the
    // journal by which the next start settles a run stopped midway, and before
    // the first bundle changes, so a run stopped midway leaves no changed
    // bundle without its record. Each application's own save would have
    // failed with the same error.
    if (const std::optional<QString> saveError = saveFirstRecords(journaled, intended)) {
        for (const WrittenThemeRecord &target : std::as_const(written))
            failures[target.targetIndex] = saveError;
        written.clear();
    }

    // Each bundle's new icon file is written beside its icon only now, after
    // the journal: a run stopped before it leaves the bundles untouched.
    const std::function<StagedThemeIcon(qsizetype)> stageStep = [&](qsizetype position) {
        const qsizetype index = written.at(position).targetIndex;
        StagedThemeIcon staged;
        try {
            staged.file = applier.stagePreparedIcon(prepared.at(index).icon, targets.at(index).path);
        } catch (const std::exception &error) {
            staged.errorText = errorDescription(error);
        }
        return staged;
    };
    // Writing the files is quick next to drawing them: the run's progress was reported above.
    const QList<StagedThemeIcon> staged =
        runOnWorkers(QString(), written.size(), stageStep, [](const QString &, int, int) {});
    prepared.clear();
    QList<std::optional<StagedFile>> bundleIcons;
    for (const StagedThemeIcon &icon : staged)
        bundleIcons.append(icon.file);
    QList<std::optional<QString>> setFailures = setStagedIcons(bundleIcons);
    bundleIcons.clear();
    for (qsizetype position = 0; position < staged.size(); ++position) {
        if (staged.at(position).errorText)
            setFailures[position] = staged.at(position).errorText;
    }

    QList<bool> iconSet(targets.size(), false);
    QList<ReplacementChange> dated;
    for (qsizetype position = 0; position < written.size(); ++position) {
        WrittenThemeRecord &target = written[position];
        iconSet[target.targetIndex] = !setFailures.at(position);
        failures[target.targetIndex] = setFailures.at(position);
        if (iconSet.at(target.targetIndex))
            target.record.appModificationDate = recordedModificationDate(targets.at(target.targetIndex).path);
        dated.append({target.record.bundleIdentifier, target.record});
    }
    // The second records write, only when every icon is set. The journal
    // stays when it fails, and the next start dates the records.
    if (!anyFailure(failures)) {
        if (saveRecordDates(dated)) {
            endJournaledRun();
        } else {
            for (WrittenThemeRecord &target : written)
                target.record.appModificationDate = target.dateBefore;
        }
    }

    for (qsizetype index = 0; index < targets.size(); ++index) {
        if (const std::optional<QString> &failure = failures.at(index)) {
            // A bundle that already shows the theme icon is changed even though
            // its step failed, so the rollback must include it.
            run.recordFailure(targets.at(index).name, *failure, iconSet.at(index) ? std::optional(index) : std::nullopt);
        } else {
            run.recordSuccess(index);
        }
    }

    setPendingThemePlan(std::nullopt);

    if (run.failureCount() > 0) {
        // Also when no bundle changed: the records written must go back.
        rollBack(run, targets, written);
        const QString text = run.needsRollback() ? run.rollbackText() : ThemeRun::nothingAppliedText();
        failAndLog(OperationLogAction::applyTheme, text);
        return;
    }

    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (const WrittenThemeRecord &target : std::as_const(written)) {
        patches.insert(targets.at(target.targetIndex).id,
                       [target](AppIconRecord &listed) { showApplied(listed, target.record, target.themeIcon); });
    }
    patchApps(patches);

    if (run.successCount() == 0) {
        const QString text = ThemeRun::nothingAppliedText();
        failAndLog(OperationLogAction::applyTheme, text);
        return;
    }

    bool cachesRefreshed = true;
    try {
        m_services->iconCacheRefresher.restartDockAndFinder();
    } catch (const std::exception &) {
        // Only the closing sentence tells the user to refresh by hand.
        cachesRefreshed = false;
    }
    const QString text = run.successText(theme.name, cachesRefreshed);
    succeedAndLog(OperationLogAction::applyTheme, text);
}

void AppState::rollBack(ThemeRun &run, const QList<AppIconRecord> &targets, const QList<WrittenThemeRecord> &written)
{
    // Positions in `written` of the bundles that carry the theme icon, in processing order.
    const QList<qsizetype> changedTargets = run.changedPositions();
    const QSet<qsizetype> changedTargetSet(changedTargets.cbegin(), changedTargets.cend());
    QList<qsizetype> changed;
    for (qsizetype position = 0; position < written.size(); ++position) {
        if (changedTargetSet.contains(written.at(position).targetIndex))
            changed.append(position);
    }

    // Each changed bundle's icon back as its earlier record had it; none when that failed.
    const std::function<std::optional<PutBackIcon>(qsizetype)> rollbackStep =
        [&](qsizetype step) -> std::optional<PutBackIcon> {
        const WrittenThemeRecord &target = written.at(changed.at(step));
        const AppIconRecord &app = targets.at(target.targetIndex);
        try {
            return putBackIcon(app, run.savedRecord(app.bundleIdentifier), target.dateBefore);
        } catch (const std::exception &) {
            // Counted only; the texts of rollback errors are neither shown nor logged.
            return std::nullopt;
        }
    };
    const QList<std::optional<PutBackIcon>> putBacks =
        runOnWorkers(rollingBackLabel, changed.size(), rollbackStep, progressSignal());

    // What each written target keeps: its earlier record, or the run's record
    // when its bundle still carries the theme icon.
    struct Outcome
    {
        std::optional<IconReplacement> record;
        std::optional<IconImage> shownIcon;
        bool putBack = false;
    };
    QList<Outcome> outcomes;
    QList<ReplacementChange> changes;
    qsizetype nextChanged = 0;
    for (qsizetype position = 0; position < written.size(); ++position) {
        const WrittenThemeRecord &target = written.at(position);
        const QString &bundleIdentifier = targets.at(target.targetIndex).bundleIdentifier;
        Outcome outcome;
        if (nextChanged < changed.size() && changed.at(nextChanged) == position) {
            if (const std::optional<PutBackIcon> &putBack = putBacks.at(nextChanged++)) {
                outcome = {putBack->record, putBack->shownIcon, true};
            } else {
                // It keeps the theme icon, so it keeps the run's record too.
                run.recordRollbackFailure();
                outcome = {target.record, target.themeIcon, false};
            }
        } else {
            // An icon file written beside its icon and removed again gave the
            // bundle a new date: the record it keeps is dated as a put-back's is.
            outcome.record = datedAfterPutBack(run.savedRecord(bundleIdentifier), target.dateBefore,
                                               recordedModificationDate(targets.at(target.targetIndex).path));
        }
        outcomes.append(outcome);
        changes.append({bundleIdentifier, outcome.record});
    }
    // When the records cannot be put back, every application put back counts as failed.
    const bool saved = !saveRecords(changes);
    if (saved)
        endJournaledRun();

    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (qsizetype position = 0; position < written.size(); ++position) {
        const WrittenThemeRecord &target = written.at(position);
        Outcome outcome = outcomes.at(position);
        if (!saved) {
            // The records on disk are still the run's.
            outcome.record = target.record;
            if (outcome.putBack)
                run.recordRollbackFailure();
        }
        patches.insert(targets.at(target.targetIndex).id, [outcome](AppIconRecord &listed) {
            showRecord(listed, outcome.record);
            // As a scan would list it: a writable bundle with a record may need a cache refresh.
            listed.compatibility =
                outcome.record ? CompatibilityStatus::mayNeedRefresh : CompatibilityStatus::supported;
            if (outcome.shownIcon)
                listed.icon = *outcome.shownIcon;
        });
    }
    patchApps(patches);
}

void AppState::cancelThemeApplication()
{
    setPendingThemePlan(std::nullopt);
}

} // namespace sorvella

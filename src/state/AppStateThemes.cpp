#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/ThemeRun.h"
#include "state/WorkerSteps.h"

using namespace Qt::StringLiterals;

namespace sorvella {

void AppState::prepareThemeApplication(IconTheme theme)
{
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

// What one application's theme step did on its worker.
struct ThemeStep
{
    // Complete when there is no error.
    IconReplacement record;
    bool iconSet = false;
    std::optional<QString> errorText;
};

} // namespace

void AppState::confirmThemeApplication(ThemeApplicationPlan plan)
{
    const IconTheme &theme = plan.theme;
    ConfigurationStore &store = m_services->configurationStore;
    ThemeRun run(store.loadReplacements());

    // The run works on its own copies: events handled while the workers run
    // (a scan finishing) may replace the list, which is patched by id afterwards.
    QList<AppIconRecord> targets;
    for (const AppIconRecord &planned : std::as_const(plan.applicableApps)) {
        const qsizetype index = indexOfApp(planned.id);
        if (index >= 0)
            targets.append(m_apps.at(index));
    }

    const IconApplier &applier = m_services->iconApplier;
    const ThemeIconRenderer &renderer = m_services->themeIconRenderer;
    const std::function<ThemeStep(qsizetype)> applyStep = [&](qsizetype index) {
        const AppIconRecord &app = targets.at(index);
        ConfigurationStore copies = store;
        ThemeStep step;
        const QDateTime appliedAt = currentTime();
        try {
            QString iconFileName;
            if (const std::optional<QString> packageIcon = theme.iconURL(app)) {
                applier.applyIcon(*packageIcon, app.path);
                step.iconSet = true;
                iconFileName = copies.copyIconIntoStore(*packageIcon, app.bundleIdentifier);
            } else {
                const IconImage drawn = renderer.renderIcon(app, theme, ThemeIconRenderer::defaultCanvasSize);
                applier.applyIcon(drawn, app.path);
                step.iconSet = true;
                iconFileName = copies.storeGeneratedThemeIcon(drawn, app.bundleIdentifier, theme.id);
            }
            step.record = recordOfApp(app);
            step.record.source = IconReplacementSource::theme;
            step.record.displayName = theme.name;
            step.record.themeID = theme.id;
            step.record.iconFileName = iconFileName;
            step.record.appliedAt = appliedAt;
        } catch (const std::exception &error) {
            step.errorText = errorDescription(error);
        }
        return step;
    };
    const QList<ThemeStep> steps = runOnWorkers(applyingLabel, targets.size(), applyStep, progressSignal());

    // Every record of the run in one write, made before anything else can
    // fail, so each changed bundle has its record on disk.
    QList<ReplacementChange> changes;
    for (const ThemeStep &step : steps) {
        if (!step.errorText)
            changes.append({step.record.bundleIdentifier, step.record});
    }
    // Each application's own save would have failed with the same error.
    const std::optional<QString> saveError = saveRecords(changes);

    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (qsizetype index = 0; index < targets.size(); ++index) {
        const AppIconRecord &app = targets.at(index);
        const ThemeStep &step = steps.at(index);
        const std::optional<QString> failure = step.errorText ? step.errorText : saveError;
        if (failure) {
            // A bundle that already shows the theme icon is changed even though
            // its copy or record failed, so the rollback must include it.
            run.recordFailure(app.name, *failure, step.iconSet ? std::optional(index) : std::nullopt);
            continue;
        }
        run.recordSuccess(index);
        patches.insert(app.id, [record = step.record](AppIconRecord &listed) { showApplied(listed, record); });
    }
    patchApps(patches);

    setPendingThemePlan(std::nullopt);

    if (run.needsRollback()) {
        rollBack(run, targets);
        const QString text = run.rollbackText();
        failAndLog(OperationLogAction::applyTheme, text);
        return;
    }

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

void AppState::rollBack(ThemeRun &run, const QList<AppIconRecord> &targets)
{
    ConfigurationStore &store = m_services->configurationStore;
    QList<AppIconRecord> changed;
    for (const qsizetype index : run.changedPositions())
        changed.append(targets.at(index));

    const IconApplier &applier = m_services->iconApplier;
    // Once an application's icon is back, the record to save or remove; none when that failed.
    const std::function<std::optional<ReplacementChange>(qsizetype)> rollbackStep =
        [&](qsizetype index) -> std::optional<ReplacementChange> {
        const AppIconRecord &app = changed.at(index);
        const std::optional<IconReplacement> saved = run.savedRecord(app.bundleIdentifier);
        try {
            if (saved && saved->iconFileName) {
                applier.applyIcon(existingStoredCopy(store, *saved), app.path);
                return ReplacementChange{app.bundleIdentifier, *saved};
            }
            applier.restoreDefaultIcon(app.path);
            return ReplacementChange{app.bundleIdentifier, std::nullopt};
        } catch (const std::exception &) {
            // Counted only; the texts of rollback errors are neither shown nor logged.
            return std::nullopt;
        }
    };
    const QList<std::optional<ReplacementChange>> steps =
        runOnWorkers(rollingBackLabel, changed.size(), rollbackStep, progressSignal());

    QList<ReplacementChange> changes;
    for (const std::optional<ReplacementChange> &change : steps) {
        if (change)
            changes.append(*change);
    }
    // When the records cannot be put back, every application counts as failed; the text is dropped.
    const bool saved = !saveRecords(changes);

    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (qsizetype index = 0; index < changed.size(); ++index) {
        if (!steps.at(index) || !saved) {
            run.recordRollbackFailure();
            continue;
        }
        patches.insert(changed.at(index).id, [record = steps.at(index)->record](AppIconRecord &listed) {
            showRecord(listed, record);
            listed.compatibility = CompatibilityStatus::supported;
        });
    }
    patchApps(patches);
}

void AppState::cancelThemeApplication()
{
    setPendingThemePlan(std::nullopt);
}

} // namespace sorvella

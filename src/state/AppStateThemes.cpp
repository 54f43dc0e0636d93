#include "state/AppState.h"

#include "services/ConfigurationStoreError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/ThemeRun.h"

#include <QFileInfo>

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

void AppState::confirmThemeApplication(ThemeApplicationPlan plan)
{
    const IconTheme &theme = plan.theme;
    ConfigurationStore &store = m_services->configurationStore;
    ThemeRun run(store.loadReplacements());

    for (const AppIconRecord &planned : std::as_const(plan.applicableApps)) {
        const qsizetype index = indexOfApp(planned.id);
        if (index < 0)
            continue;
        const AppIconRecord current = m_apps.at(index);
        const QDateTime appliedAt = currentTime();
        bool iconSet = false;
        try {
            QString iconFileName;
            if (const std::optional<QString> packageIcon = theme.iconURL(current)) {
                m_services->iconApplier.applyIcon(*packageIcon, current.path);
                iconSet = true;
                iconFileName = store.copyIconIntoStore(*packageIcon, current.bundleIdentifier);
            } else {
                const IconImage drawn =
                    m_services->themeIconRenderer.renderIcon(current, theme, ThemeIconRenderer::defaultCanvasSize);
                m_services->iconApplier.applyIcon(drawn, current.path);
                iconSet = true;
                iconFileName = store.storeGeneratedThemeIcon(drawn, current.bundleIdentifier, theme.id);
            }

            IconReplacement record = recordOfApp(current);
            record.source = IconReplacementSource::theme;
            record.displayName = theme.name;
            record.themeID = theme.id;
            record.iconFileName = iconFileName;
            record.appliedAt = appliedAt;
            store.saveReplacement(record);

            AppIconRecord updated = current;
            updated.replacement = record;
            updated.appliedThemeName = theme.name;
            updated.lastAppliedAt = appliedAt;
            if (updated.compatibility == CompatibilityStatus::supported)
                updated = appWithUpdatedCompatibility(updated, CompatibilityStatus::mayNeedRefresh);
            replaceApp(index, std::move(updated));
            run.recordSuccess(index);
        } catch (const std::exception &error) {
            // A bundle that already shows the theme icon is changed even though
            // its copy or record failed, so the rollback must include it.
            run.recordFailure(current.name, errorDescription(error),
                              iconSet ? std::optional<qsizetype>(index) : std::nullopt);
        }
    }

    setPendingThemePlan(std::nullopt);

    if (run.needsRollback()) {
        for (const qsizetype index : run.changedPositions()) {
            const AppIconRecord current = m_apps.at(index);
            const std::optional<IconReplacement> saved = run.savedRecord(current.bundleIdentifier);
            try {
                if (saved && saved->iconFileName) {
                    const QString copy = store.storedIconURL(*saved->iconFileName);
                    if (copy.isEmpty() || !QFileInfo::exists(copy))
                        throw ConfigurationStoreError(ConfigurationStoreError::Code::missingStoredIcon);
                    m_services->iconApplier.applyIcon(copy, current.path);
                    store.saveReplacement(*saved);
                    markApp(current, saved,
                            saved->source == IconReplacementSource::theme ? std::optional(saved->displayName)
                                                                          : std::nullopt,
                            CompatibilityStatus::supported);
                } else {
                    m_services->iconApplier.restoreDefaultIcon(current.path);
                    store.removeReplacement(current.bundleIdentifier);
                    markApp(current, std::nullopt, std::nullopt, CompatibilityStatus::supported);
                }
            } catch (const std::exception &) {
                // Counted only; the texts of rollback errors are neither shown nor logged.
                run.recordRollbackFailure();
            }
        }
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

void AppState::cancelThemeApplication()
{
    setPendingThemePlan(std::nullopt);
}

} // namespace sorvella

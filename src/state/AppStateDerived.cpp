/*
 * Works out what the screens show from the lists AppState holds. Nothing is cached: each query
 * walks m_apps, m_themes or m_libraryItems again, so a caller must ask again after a change
 * signal. The re-apply and orphan queries also go to the configuration store or to bundles on
 * disk, which makes them dearer than the counts. Lists are filtered and sorted as copies, leaving
 * the stored order alone. Only selectTheme changes state.
 */
#include "state/AppState.h"

#include "state/AppServices.h"
#include "model/TextOrder.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace sorvella {

namespace {

// A set makes each membership test cheap for the orphan and theme asset checks. Applications
// sharing an identifier collapse into one entry.
QSet<QString> bundleIdentifiers(const QList<AppIconRecord> &apps)
{
    QSet<QString> identifiers;
    identifiers.reserve(apps.size());
    for (const AppIconRecord &app : apps)
        identifiers.insert(app.bundleIdentifier);
    return identifiers;
}

int countWhere(const QList<AppIconRecord> &apps, auto test)
{
    return int(std::count_if(apps.cbegin(), apps.cend(), test));
}

} // namespace

std::optional<AppIconRecord> AppState::selectedApp() const
{
    // With nothing selected the first application stands in. A selected id that is no longer
    // listed gives none instead, so an operation never lands on an application the user did not
    // choose.
    if (!m_selectedAppID)
        return m_apps.isEmpty() ? std::nullopt : std::optional(m_apps.first());
    const qsizetype index = indexOfApp(*m_selectedAppID);
    return index < 0 ? std::nullopt : std::optional(m_apps.at(index));
}

QList<AppIconRecord> AppState::filteredApps() const
{
    QList<AppIconRecord> result;
    for (const AppIconRecord &app : m_apps) {
        // Both tests must pass; an unset filter or an empty search text lets every application
        // through.
        if (m_selectedFilter && *m_selectedFilter != app.compatibility)
            continue;
        if (!m_searchText.isEmpty() && !localizedContains(app.name, m_searchText)
            && !localizedContains(app.bundleIdentifier, m_searchText))
            continue;
        result.append(app);
    }
    return result;
}

int AppState::supportedCount() const
{
    // Applying a library icon marks its application mayNeedRefresh, so that status counts too;
    // otherwise the number would drop with each icon applied.
    return countWhere(m_apps, [](const AppIconRecord &app) {
        return app.compatibility == CompatibilityStatus::supported
            || app.compatibility == CompatibilityStatus::mayNeedRefresh;
    });
}

int AppState::protectedCount() const
{
    return countWhere(m_apps, [](const AppIconRecord &app) {
        return app.compatibility == CompatibilityStatus::systemProtected;
    });
}

int AppState::configuredCount() const
{
    return countWhere(m_apps, [](const AppIconRecord &app) { return app.replacement.has_value(); });
}

QList<ReapplyCandidate> AppState::reapplyCandidates() const
{
    QList<ReapplyCandidate> candidates;
    for (const AppIconRecord &app : m_apps) {
        if (!app.replacement)
            continue;
        const IconReplacement &record = *app.replacement;
        std::optional<ReapplyReason> reason;
        // The first matching reason wins, so an application both updated and moved is listed once,
        // as appUpdated. The bundle's date is read only when version and path still agree.
        if (record.appVersion != app.version) {
            reason = ReapplyReason::appUpdated;
        } else if (record.appPath != app.path) {
            reason = ReapplyReason::appMoved;
        } else if (const std::optional<QDateTime> current = applicationModificationDate(app.path);
                   record.appModificationDate && current
                   && qAbs(record.appModificationDate->msecsTo(*current)) > 1000) {
            // The dates lie more than 1000 ms apart, in either direction. Records keep whole
            // seconds, so a 700 ms difference is only lost precision, while 1500 ms is a change.
            // When either date is missing this test is skipped and the stored icon is checked
            // next.
            reason = ReapplyReason::appModified;
        } else if (record.iconFileName
                   && !QFileInfo::exists(m_services->configurationStore.storedIconURL(*record.iconFileName))) {
            reason = ReapplyReason::iconFileMissing;
        }
        if (reason)
            candidates.append(ReapplyCandidate{app.id, app, *reason});
    }
    return candidates;
}

QList<IconReplacement> AppState::orphanedReplacements() const
{
    // Before the first list arrives every record would look orphaned.
    if (!m_hasScannedApps)
        return {};
    // Matching is by bundle identifier alone: a moved or updated application still owns its record
    // and shows up in reapplyCandidates instead.
    const QSet<QString> installed = bundleIdentifiers(m_apps);
    QList<IconReplacement> orphaned;
    for (const IconReplacement &record : m_services->configurationStore.loadReplacements()) {
        if (!installed.contains(record.bundleIdentifier))
            orphaned.append(record);
    }
    sortByLocalizedText(orphaned, [](const IconReplacement &record) { return record.bundleIdentifier; });
    return orphaned;
}

QString AppState::configurationFolderPath() const
{
    return m_services->configurationStore.supportDirectory();
}

QString AppState::themesFolderPath() const
{
    return m_services->themePackageStore.installedThemesDirectory();
}

QString AppState::backupsFolderPath() const
{
    return m_services->configurationStore.backupsDirectory();
}

QString AppState::libraryFolderPath() const
{
    return m_services->configurationStore.libraryDirectory();
}

std::optional<IconTheme> AppState::selectedTheme() const
{
    // Unlike selectedApp, an id that matches no theme falls back to the first theme; none is
    // returned only when the list is empty.
    if (m_selectedThemeID) {
        for (const IconTheme &theme : m_themes) {
            if (theme.id == *m_selectedThemeID)
                return theme;
        }
    }
    return m_themes.isEmpty() ? std::nullopt : std::optional(m_themes.first());
}

void AppState::selectTheme(IconTheme theme)
{
    // Only the id is kept; selectedTheme looks it up in m_themes on each call.
    setSelectedThemeID(theme.id);
}

std::optional<ThemeResourceReport> AppState::selectedThemeResourceReport() const
{
    const std::optional<IconTheme> theme = selectedTheme();
    if (!theme)
        return std::nullopt;
    return resourceReport(*theme);
}

ThemeResourceReport AppState::resourceReport(const IconTheme &theme) const
{
    ThemeResourceReport report;
    report.theme = theme;
    for (const AppIconRecord &app : m_apps) {
        if (theme.supports(app))
            report.installedApps.append(app);
    }
    // Sorted before the split below, so both asset lists inherit the name order. std::as_const
    // there keeps the loop from detaching the list.
    sortByLocalizedText(report.installedApps, [](const AppIconRecord &app) { return app.name; });
    for (const AppIconRecord &app : std::as_const(report.installedApps)) {
        if (theme.hasExistingIconAsset(app))
            report.appsWithAssets.append(app);
        else
            report.appsMissingAssets.append(app);
    }
    // Compared with every listed application, not just those the theme supports. While m_apps is
    // empty, all of the theme's assets end up here.
    const QSet<QString> installed = bundleIdentifiers(m_apps);
    for (const ThemeIconAsset &asset : theme.iconAssets) {
        if (!installed.contains(asset.bundleIdentifier))
            report.assetsWithoutInstalledApps.append(asset);
    }
    sortByLocalizedText(report.assetsWithoutInstalledApps, [](const ThemeIconAsset &asset) { return asset.appName; });
    return report;
}

QList<IconLibraryItem> AppState::filteredLibraryItems() const
{
    QList<IconLibraryItem> items;
    for (const IconLibraryItem &item : m_libraryItems) {
        if (m_librarySearchText.isEmpty() || localizedContains(item.displayName, m_librarySearchText)
            || localizedContains(item.originalFileName, m_librarySearchText)
            || localizedContains(item.fileName, m_librarySearchText))
            items.append(item);
    }
    // The stable sorts keep items with the same import time in stored order, so newest is not an
    // exact reversal of oldest when times tie.
    switch (m_librarySort) {
    case IconLibrarySort::newest:
        std::stable_sort(items.begin(), items.end(), [](const IconLibraryItem &a, const IconLibraryItem &b) {
            return a.importedAt > b.importedAt;
        });
        break;
    case IconLibrarySort::oldest:
        std::stable_sort(items.begin(), items.end(), [](const IconLibraryItem &a, const IconLibraryItem &b) {
            return a.importedAt < b.importedAt;
        });
        break;
    case IconLibrarySort::name:
        sortByLocalizedText(items, [](const IconLibraryItem &item) { return item.displayName; });
        break;
    case IconLibrarySort::fileName:
        // Orders by the name the file had at import, not by item.fileName, the name used to find
        // it in the library.
        sortByLocalizedText(items, [](const IconLibraryItem &item) { return item.originalFileName; });
        break;
    }
    return items;
}

QList<AppIconRecord> AppState::libraryTargetApps() const
{
    QList<AppIconRecord> apps = m_apps;
    sortByLocalizedText(apps, [](const AppIconRecord &app) { return app.name; });
    return apps;
}

} // namespace sorvella

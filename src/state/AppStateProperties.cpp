#include "state/AppState.h"

namespace sorvella {

void AppState::setApps(QList<AppIconRecord> value)
{
    m_apps = std::move(value);
    Q_EMIT appsChanged();
}

void AppState::setSelectedAppID(std::optional<QString> value)
{
    m_selectedAppID = std::move(value);
    Q_EMIT selectedAppIDChanged();
}

void AppState::setSelectedSection(SidebarSection value)
{
    m_selectedSection = value;
    Q_EMIT selectedSectionChanged();
}

void AppState::setSearchText(QString value)
{
    m_searchText = std::move(value);
    Q_EMIT searchTextChanged();
}

void AppState::setSelectedFilter(std::optional<CompatibilityStatus> value)
{
    m_selectedFilter = std::move(value);
    Q_EMIT selectedFilterChanged();
}

void AppState::setIsScanning(bool value)
{
    m_isScanning = value;
    Q_EMIT isScanningChanged();
}

void AppState::setLastErrorMessage(std::optional<QString> value)
{
    m_lastErrorMessage = std::move(value);
    Q_EMIT lastErrorMessageChanged();
}

void AppState::setSuccessMessage(std::optional<QString> value)
{
    m_successMessage = std::move(value);
    Q_EMIT successMessageChanged();
}

void AppState::setPendingThemePlan(std::optional<ThemeApplicationPlan> value)
{
    m_pendingThemePlan = std::move(value);
    Q_EMIT pendingThemePlanChanged();
}

void AppState::setPendingThemeImport(std::optional<IconTheme> value)
{
    m_pendingThemeImport = std::move(value);
    Q_EMIT pendingThemeImportChanged();
}

void AppState::setPendingIconReplacement(std::optional<PendingIconReplacement> value)
{
    m_pendingIconReplacement = std::move(value);
    Q_EMIT pendingIconReplacementChanged();
}

void AppState::setPendingRestoreApp(std::optional<AppIconRecord> value)
{
    m_pendingRestoreApp = std::move(value);
    Q_EMIT pendingRestoreAppChanged();
}

void AppState::setIsOrphanCleanupConfirmationPresented(bool value)
{
    m_isOrphanCleanupConfirmationPresented = value;
    Q_EMIT isOrphanCleanupConfirmationPresentedChanged();
}

void AppState::setIsReapplyConfirmationPresented(bool value)
{
    m_isReapplyConfirmationPresented = value;
    Q_EMIT isReapplyConfirmationPresentedChanged();
}

void AppState::setShouldPromptReapply(bool value)
{
    m_shouldPromptReapply = value;
    Q_EMIT shouldPromptReapplyChanged();
}

void AppState::setThemes(QList<IconTheme> value)
{
    m_themes = std::move(value);
    Q_EMIT themesChanged();
}

void AppState::setSelectedThemeID(std::optional<QString> value)
{
    m_selectedThemeID = std::move(value);
    Q_EMIT selectedThemeIDChanged();
}

void AppState::setOperationLog(QList<OperationLogEntry> value)
{
    m_operationLog = std::move(value);
    Q_EMIT operationLogChanged();
}

void AppState::setLibraryItems(QList<IconLibraryItem> value)
{
    m_libraryItems = std::move(value);
    Q_EMIT libraryItemsChanged();
}

void AppState::setLibrarySearchText(QString value)
{
    m_librarySearchText = std::move(value);
    Q_EMIT librarySearchTextChanged();
}

void AppState::setLibrarySort(IconLibrarySort value)
{
    m_librarySort = value;
    Q_EMIT librarySortChanged();
}

} // namespace sorvella

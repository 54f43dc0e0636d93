/*
 * Provides the setters for the state that AppState exposes. They take their argument by value,
 * move it on and leave the assignment and the matching change signal to one shared helper,
 * assignAndNotify. Other methods use them for messages, pending questions and the log; the
 * application list can also change without its setter, since markApp and patchApps edit rows in
 * place and emit appsChanged themselves.
 */
#include "state/AppState.h"

namespace sorvella {

// Replaces the whole list, so positions taken earlier no longer hold; reapplyAll keeps copies and
// patches by id for that reason.
void AppState::setApps(QList<AppIconRecord> value)
{
    assignAndNotify(m_apps, std::move(value), &AppState::appsChanged);
}

void AppState::setSelectedAppID(std::optional<QString> value)
{
    assignAndNotify(m_selectedAppID, std::move(value), &AppState::selectedAppIDChanged);
}

void AppState::setSelectedSection(SidebarSection value)
{
    assignAndNotify(m_selectedSection, std::move(value), &AppState::selectedSectionChanged);
}

void AppState::setSearchText(QString value)
{
    assignAndNotify(m_searchText, std::move(value), &AppState::searchTextChanged);
}

void AppState::setSelectedFilter(std::optional<CompatibilityStatus> value)
{
    assignAndNotify(m_selectedFilter, std::move(value), &AppState::selectedFilterChanged);
}

void AppState::setIsScanning(bool value)
{
    assignAndNotify(m_isScanning, std::move(value), &AppState::isScanningChanged);
}

// Separate from the success message: reportFailure sets this one and does not clear the other.
void AppState::setLastErrorMessage(std::optional<QString> value)
{
    assignAndNotify(m_lastErrorMessage, std::move(value), &AppState::lastErrorMessageChanged);
}

void AppState::setSuccessMessage(std::optional<QString> value)
{
    assignAndNotify(m_successMessage, std::move(value), &AppState::successMessageChanged);
}

void AppState::setPendingThemePlan(std::optional<ThemeApplicationPlan> value)
{
    assignAndNotify(m_pendingThemePlan, std::move(value), &AppState::pendingThemePlanChanged);
}

void AppState::setPendingThemeImport(std::optional<IconTheme> value)
{
    assignAndNotify(m_pendingThemeImport, std::move(value), &AppState::pendingThemeImportChanged);
}

// Holds the application, path and loaded image between chooseReplacementIcon and the user's
// answer; no value means no question is open.
void AppState::setPendingIconReplacement(std::optional<PendingIconReplacement> value)
{
    assignAndNotify(m_pendingIconReplacement, std::move(value), &AppState::pendingIconReplacementChanged);
}

void AppState::setPendingRestoreApp(std::optional<AppIconRecord> value)
{
    assignAndNotify(m_pendingRestoreApp, std::move(value), &AppState::pendingRestoreAppChanged);
}

// Once cleanupOrphanedReplacements has its operation, it lowers this flag on success and failure
// alike.
void AppState::setIsOrphanCleanupConfirmationPresented(bool value)
{
    assignAndNotify(m_isOrphanCleanupConfirmationPresented, std::move(value), &AppState::isOrphanCleanupConfirmationPresentedChanged);
}

void AppState::setIsReapplyConfirmationPresented(bool value)
{
    assignAndNotify(m_isReapplyConfirmationPresented, std::move(value), &AppState::isReapplyConfirmationPresentedChanged);
}

void AppState::setShouldPromptReapply(bool value)
{
    assignAndNotify(m_shouldPromptReapply, std::move(value), &AppState::shouldPromptReapplyChanged);
}

void AppState::setThemes(QList<IconTheme> value)
{
    assignAndNotify(m_themes, std::move(value), &AppState::themesChanged);
}

void AppState::setSelectedThemeID(std::optional<QString> value)
{
    assignAndNotify(m_selectedThemeID, std::move(value), &AppState::selectedThemeIDChanged);
}

// Takes a complete list, not one entry: appendLog passes the reloaded log, or a copy with the new
// entry in front if saving failed.
void AppState::setOperationLog(QList<OperationLogEntry> value)
{
    assignAndNotify(m_operationLog, std::move(value), &AppState::operationLogChanged);
}

void AppState::setLibraryItems(QList<IconLibraryItem> value)
{
    assignAndNotify(m_libraryItems, std::move(value), &AppState::libraryItemsChanged);
}

void AppState::setLibrarySearchText(QString value)
{
    assignAndNotify(m_librarySearchText, std::move(value), &AppState::librarySearchTextChanged);
}

void AppState::setLibrarySort(IconLibrarySort value)
{
    assignAndNotify(m_librarySort, std::move(value), &AppState::librarySortChanged);
}

} // namespace sorvella

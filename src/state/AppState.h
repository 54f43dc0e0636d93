#pragma once

#include "model/AppIconRecord.h"
#include "model/CompatibilityStatus.h"
#include "model/IconImage.h"
#include "model/IconLibraryItem.h"
#include "model/IconReplacement.h"
#include "model/IconTheme.h"
#include "model/OperationLogEntry.h"
#include "model/PendingIconReplacement.h"
#include "model/ReapplyCandidate.h"
#include "model/SidebarSection.h"
#include "model/ThemeApplicationPlan.h"
#include "model/ThemeResourceReport.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sorvella {

struct AppServices;
class ConfigurationStore;
class Panels;
struct ReplacementChange;
class RunJournal;
struct RunJournalTarget;
class ThemeRun;

// The one shared state of the window: what the screens show and the
// operations they call. Lives on the GUI thread only. Every setter emits its
// signal on each assignment, also when the value is unchanged.
class AppState : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QList<AppIconRecord> apps READ apps WRITE setApps NOTIFY appsChanged)
    Q_PROPERTY(std::optional<QString> selectedAppID READ selectedAppID WRITE setSelectedAppID NOTIFY selectedAppIDChanged)
    Q_PROPERTY(SidebarSection selectedSection READ selectedSection WRITE setSelectedSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(std::optional<CompatibilityStatus> selectedFilter READ selectedFilter WRITE setSelectedFilter
                   NOTIFY selectedFilterChanged)
    Q_PROPERTY(bool isScanning READ isScanning WRITE setIsScanning NOTIFY isScanningChanged)
    Q_PROPERTY(std::optional<QString> lastErrorMessage READ lastErrorMessage WRITE setLastErrorMessage
                   NOTIFY lastErrorMessageChanged)
    Q_PROPERTY(std::optional<QString> successMessage READ successMessage WRITE setSuccessMessage
                   NOTIFY successMessageChanged)
    Q_PROPERTY(std::optional<ThemeApplicationPlan> pendingThemePlan READ pendingThemePlan WRITE setPendingThemePlan
                   NOTIFY pendingThemePlanChanged)
    Q_PROPERTY(std::optional<IconTheme> pendingThemeImport READ pendingThemeImport WRITE setPendingThemeImport
                   NOTIFY pendingThemeImportChanged)
    Q_PROPERTY(std::optional<PendingIconReplacement> pendingIconReplacement READ pendingIconReplacement
                   WRITE setPendingIconReplacement NOTIFY pendingIconReplacementChanged)
    Q_PROPERTY(std::optional<AppIconRecord> pendingRestoreApp READ pendingRestoreApp WRITE setPendingRestoreApp
                   NOTIFY pendingRestoreAppChanged)
    Q_PROPERTY(bool isOrphanCleanupConfirmationPresented READ isOrphanCleanupConfirmationPresented
                   WRITE setIsOrphanCleanupConfirmationPresented NOTIFY isOrphanCleanupConfirmationPresentedChanged)
    Q_PROPERTY(bool isReapplyConfirmationPresented READ isReapplyConfirmationPresented
                   WRITE setIsReapplyConfirmationPresented NOTIFY isReapplyConfirmationPresentedChanged)
    Q_PROPERTY(bool shouldPromptReapply READ shouldPromptReapply WRITE setShouldPromptReapply
                   NOTIFY shouldPromptReapplyChanged)
    Q_PROPERTY(QList<IconTheme> themes READ themes WRITE setThemes NOTIFY themesChanged)
    Q_PROPERTY(std::optional<QString> selectedThemeID READ selectedThemeID WRITE setSelectedThemeID
                   NOTIFY selectedThemeIDChanged)
    Q_PROPERTY(QList<OperationLogEntry> operationLog READ operationLog WRITE setOperationLog NOTIFY operationLogChanged)
    Q_PROPERTY(QList<IconLibraryItem> libraryItems READ libraryItems WRITE setLibraryItems NOTIFY libraryItemsChanged)
    Q_PROPERTY(QString librarySearchText READ librarySearchText WRITE setLibrarySearchText
                   NOTIFY librarySearchTextChanged)
    Q_PROPERTY(IconLibrarySort librarySort READ librarySort WRITE setLibrarySort NOTIFY librarySortChanged)

public:
    // Services working in the given folders; the panels must outlive the state.
    AppState(AppServices services, Panels &panels, QObject *parent = nullptr);
    // Services in the real locations.
    explicit AppState(Panels &panels, QObject *parent = nullptr);
    ~AppState() override;

    QList<AppIconRecord> apps() const { return m_apps; }
    void setApps(QList<AppIconRecord> apps);
    std::optional<QString> selectedAppID() const { return m_selectedAppID; }
    void setSelectedAppID(std::optional<QString> id);
    SidebarSection selectedSection() const { return m_selectedSection; }
    void setSelectedSection(SidebarSection section);
    QString searchText() const { return m_searchText; }
    void setSearchText(QString text);
    std::optional<CompatibilityStatus> selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(std::optional<CompatibilityStatus> filter);
    bool isScanning() const { return m_isScanning; }
    void setIsScanning(bool scanning);
    std::optional<QString> lastErrorMessage() const { return m_lastErrorMessage; }
    void setLastErrorMessage(std::optional<QString> message);
    std::optional<QString> successMessage() const { return m_successMessage; }
    void setSuccessMessage(std::optional<QString> message);
    std::optional<ThemeApplicationPlan> pendingThemePlan() const { return m_pendingThemePlan; }
    void setPendingThemePlan(std::optional<ThemeApplicationPlan> plan);
    std::optional<IconTheme> pendingThemeImport() const { return m_pendingThemeImport; }
    void setPendingThemeImport(std::optional<IconTheme> theme);
    std::optional<PendingIconReplacement> pendingIconReplacement() const { return m_pendingIconReplacement; }
    void setPendingIconReplacement(std::optional<PendingIconReplacement> pending);
    std::optional<AppIconRecord> pendingRestoreApp() const { return m_pendingRestoreApp; }
    void setPendingRestoreApp(std::optional<AppIconRecord> app);
    bool isOrphanCleanupConfirmationPresented() const { return m_isOrphanCleanupConfirmationPresented; }
    void setIsOrphanCleanupConfirmationPresented(bool presented);
    bool isReapplyConfirmationPresented() const { return m_isReapplyConfirmationPresented; }
    void setIsReapplyConfirmationPresented(bool presented);
    bool shouldPromptReapply() const { return m_shouldPromptReapply; }
    void setShouldPromptReapply(bool prompt);
    QList<IconTheme> themes() const { return m_themes; }
    void setThemes(QList<IconTheme> themes);
    std::optional<QString> selectedThemeID() const { return m_selectedThemeID; }
    void setSelectedThemeID(std::optional<QString> id);
    QList<OperationLogEntry> operationLog() const { return m_operationLog; }
    void setOperationLog(QList<OperationLogEntry> log);
    QList<IconLibraryItem> libraryItems() const { return m_libraryItems; }
    void setLibraryItems(QList<IconLibraryItem> items);
    QString librarySearchText() const { return m_librarySearchText; }
    void setLibrarySearchText(QString text);
    IconLibrarySort librarySort() const { return m_librarySort; }
    void setLibrarySort(IconLibrarySort sort);
    // True while an operation that changes bundles, records, the library,
    // themes or backups is in flight; no other one starts meanwhile.
    bool isBusy() const { return m_isBusy; }

    std::optional<AppIconRecord> selectedApp() const;
    QList<AppIconRecord> filteredApps() const;
    int supportedCount() const;
    int protectedCount() const;
    int configuredCount() const;
    QList<ReapplyCandidate> reapplyCandidates() const;
    QList<IconReplacement> orphanedReplacements() const;
    QString configurationFolderPath() const;
    QString themesFolderPath() const;
    QString backupsFolderPath() const;
    QString libraryFolderPath() const;
    std::optional<IconTheme> selectedTheme() const;
    std::optional<ThemeResourceReport> selectedThemeResourceReport() const;
    ThemeResourceReport resourceReport(const IconTheme &theme) const;
    QList<IconLibraryItem> filteredLibraryItems() const;
    QList<AppIconRecord> libraryTargetApps() const;
    std::optional<IconImage> libraryImage(const IconLibraryItem &item) const;

    void select(AppIconRecord app);
    void selectTheme(IconTheme theme);

    // Finishes on the GUI thread once the scanned list is merged, never inside
    // this call; refused (finished at once, nothing scanned) while another
    // operation is in flight.
    QFuture<void> scanApplications();
    void loadThemes();

    void chooseReplacementIcon(AppIconRecord app);
    void confirmIconReplacement(PendingIconReplacement pending);
    void cancelIconReplacement();
    void requestRestoreDefaultIcon(AppIconRecord app);
    void restoreDefaultIcon(AppIconRecord app);

    void prepareThemeApplication(IconTheme theme);
    // Confirming a theme, re-applying all and exporting a theme hand each
    // application's (or icon's) work to worker threads and, until it is done,
    // keep the GUI thread painting and running timers but taking no user input.
    void confirmThemeApplication(ThemeApplicationPlan plan);
    void cancelThemeApplication();

    void requestReapplyAll();
    void reapplyAll();
    void reapply(AppIconRecord app);
    void requestOrphanCleanup();
    void cleanupOrphanedReplacements();
    void refreshIconCache();

    void reinstallBundledLibraryIcons();
    void importLibraryIcons();
    void collectSelectedAppIconIntoLibrary();
    void applyLibraryIcon(IconLibraryItem item);
    void deleteLibraryIcon(IconLibraryItem item);
    void renameLibraryIcon(IconLibraryItem item, QString displayName);
    void exportLibraryIcon(IconLibraryItem item);
    void revealLibraryIcon(IconLibraryItem item);

    void importThemePackage();
    void confirmThemeImport(IconTheme theme);
    void cancelThemeImport();
    void exportTheme(IconTheme theme);
    void exportExampleThemePackage();
    void revealThemePackage(IconTheme theme);

    void openConfigurationFolder();
    void openThemesFolder();
    void openLibraryFolder();
    void openBackupsFolder();
    void exportConfigurationBackup();
    void importConfigurationBackup();
    void clearOperationLog();

Q_SIGNALS:
    void appsChanged();
    void selectedAppIDChanged();
    void selectedSectionChanged();
    void searchTextChanged();
    void selectedFilterChanged();
    void isScanningChanged();
    void lastErrorMessageChanged();
    void successMessageChanged();
    void pendingThemePlanChanged();
    void pendingThemeImportChanged();
    void pendingIconReplacementChanged();
    void pendingRestoreAppChanged();
    void isOrphanCleanupConfirmationPresentedChanged();
    void isReapplyConfirmationPresentedChanged();
    void shouldPromptReapplyChanged();
    void themesChanged();
    void selectedThemeIDChanged();
    void operationLogChanged();
    void libraryItemsChanged();
    void librarySearchTextChanged();
    void librarySortChanged();
    void isBusyChanged();
    // Long operations (a theme run, re-applying all, exporting a built-in theme)
    // report each finished step; the last report of a run has done == total.
    void operationProgress(const QString &label, int done, int total);

private:
    // Holds the busy flag for the whole of one operation; false when another
    // was in flight, and the operation must not start.
    class ExclusiveOperation
    {
    public:
        explicit ExclusiveOperation(AppState *state);
        ExclusiveOperation(const ExclusiveOperation &) = delete;
        ExclusiveOperation &operator=(const ExclusiveOperation &) = delete;
        ~ExclusiveOperation();
        explicit operator bool() const { return m_state != nullptr; }

    private:
        AppState *m_state;
    };
    [[nodiscard]] ExclusiveOperation beginOperation();
    void setIsBusy(bool busy);

    // What a bundle shows once an operation changed it, and the record that says so.
    struct AppliedIcon
    {
        IconReplacement record;
        IconImage shownIcon;
    };
    // What putting back an application's earlier icon left: the record to
    // keep (none for the default icon) and the picture now on the bundle.
    struct PutBackIcon
    {
        std::optional<IconReplacement> record;
        IconImage shownIcon;
    };

    // Every assignment notifies, also one that leaves the value as it was.
    template <typename T>
    void assignAndNotify(T &field, T value, void (AppState::*changed)())
    {
        field = std::move(value);
        Q_EMIT(this->*changed)();
    }

    void reportSuccess(const QString &text);
    void reportFailure(const QString &text);
    // Reports the text, then logs it with the same text: the entry always follows the message.
    void succeedAndLog(OperationLogAction action, const QString &text,
                       const std::optional<AppIconRecord> &app = std::nullopt,
                       OperationLogResult result = OperationLogResult::success);
    void failAndLog(OperationLogAction action, const QString &text,
                    const std::optional<AppIconRecord> &app = std::nullopt);
    void appendLog(OperationLogAction action, OperationLogResult result, const std::optional<AppIconRecord> &app,
                   const QString &message);
    // Puts the copy, showing the record and the icon now on the bundle, in
    // place of the listed application with its id; notifies once.
    void markApp(const AppIconRecord &app, const std::optional<IconReplacement> &replacement,
                 CompatibilityStatus compatibility, const IconImage &shownIcon);
    // Index of the first element of apps with the id, or -1.
    qsizetype indexOfApp(const QString &id) const;
    // Changes the first element of apps with each id, those still listed; notifies once.
    void patchApps(const QMap<QString, std::function<void(AppIconRecord &)>> &patches);
    // Emits operationProgress.
    std::function<void(const QString &, int, int)> progressSignal();
    // Writes the records of a run at once; the error's text when that fails.
    std::optional<QString> saveRecords(const QList<ReplacementChange> &changes);
    // The journal of runs that change bundles, which a stopped run leaves behind.
    RunJournal runJournal() const;
    // Holds the run journal for the operation in flight until it ends, and
    // settles a run stopped earlier, before the operation reads the records
    // it starts from; records the settling changed are shown. Throws when
    // another program's run holds the journal or the settling fails.
    void openRunJournal();
    // As openRunJournal; the error's text when that fails.
    std::optional<QString> openedRunJournal();
    // Writes the run's journal, then its first records; throws. When the
    // records fail, nothing has changed, and the journal goes again.
    void beginJournaledRun(const QList<RunJournalTarget> &targets, const QList<ReplacementChange> &firstRecords);
    // As beginJournaledRun; the error's text when that fails.
    std::optional<QString> saveFirstRecords(const QList<RunJournalTarget> &targets,
                                            const QList<ReplacementChange> &firstRecords);
    // Once the records agree with the bundles, ends the journal the operation
    // in flight wrote. One that cannot be removed is only said on stderr:
    // settling it finds them agreeing.
    void endJournaledRun();
    // At the first scan: a run stopped earlier is settled by what its bundles
    // show, and the temporaries of stopped writes go; nothing while another
    // program's run holds the journal.
    void settleStoppedRun();
    // The second records write of a run: the records written before the
    // bundles changed, now with the dates the bundles have since. Those
    // records already name the icons set, so a failure changes no outcome; it
    // is reported on stderr. True when written.
    bool saveRecordDates(const QList<ReplacementChange> &dated);
    // A target of a theme run whose record the run wrote.
    struct WrittenThemeRecord
    {
        qsizetype targetIndex = 0;
        // Dated as the bundle is after the run set its icon, else as before.
        IconReplacement record;
        std::optional<QDateTime> dateBefore;
        IconImage themeIcon;
    };
    // Puts back the icons of the bundles the run changed and, in one write,
    // the records before it of every target whose record it wrote.
    void rollBack(ThemeRun &run, const QList<AppIconRecord> &targets, const QList<WrittenThemeRecord> &written);
    // The stored icon copy the record names; throws missingStoredIcon when the
    // record names none, exactly as when its copy is gone.
    static QString existingStoredCopy(const ConfigurationStore &store, const IconReplacement &record);
    // The record, its theme's name (only a theme record has one) and its date.
    static void showRecord(AppIconRecord &app, const std::optional<IconReplacement> &record);
    // As showRecord, with the status a scan gives: a writable bundle with a
    // record may need a cache refresh, one without does not.
    static void showScannedRecord(AppIconRecord &app, const std::optional<IconReplacement> &record);
    // As showScannedRecord, for a record just applied with the icon now on the bundle.
    static void showApplied(AppIconRecord &app, const IconReplacement &record, const IconImage &shownIcon);
    static std::optional<QDateTime> applicationModificationDate(const QString &path);
    // The bundle's date as records keep it: whole seconds, read now.
    static std::optional<QDateTime> recordedModificationDate(const QString &path);
    // A new record of the application as it is now: identifier, path, version and bundle date.
    static IconReplacement recordOfApp(const AppIconRecord &app);
    // The image of a file with all its bitmaps; none when the file holds no image.
    static std::optional<IconImage> imageAt(const QString &path);
    // Times as the files keep them, so a record in the list equals its stored form.
    static QDateTime inWholeSeconds(const QDateTime &date);
    static QDateTime currentTime();

    // scanApplications without the busy check, for an operation that rescans itself.
    QFuture<void> startScan();
    void installBundledLibraryIcons();
    // Once, at the first scan: the store files that do not read are moved
    // aside, and the error alert says which and where they went.
    void reportUnreadableStoreFiles();
    void finishScan(quint64 generation, QList<AppIconRecord> scanned);
    AppIconRecord mergedWithRecord(AppIconRecord scanned, const QMap<QString, IconReplacement> &records) const;

    // Stores a copy of the image file, saves a custom record under the display
    // name, then sets the icon on the bundle and saves the record again with
    // the bundle's new date; returns the record on disk. The bundle is changed
    // only once its record is on disk; when setting the icon fails, the
    // previous record is put back and the error is thrown.
    AppliedIcon applyCustomIconFile(const AppIconRecord &app, const QString &imagePath, const QString &displayName);
    // Sets the earlier record's stored copy on the bundle, or the default icon
    // when there was none; throws when that fails, also when the earlier
    // record names no stored copy. An earlier record dated as the bundle was
    // before the change gets the bundle's date after the put-back, so the
    // put-back does not look like a change made outside.
    PutBackIcon putBackIcon(const AppIconRecord &app, const std::optional<IconReplacement> &earlier,
                            const std::optional<QDateTime> &dateBefore) const;

    QString exportFileName(const IconLibraryItem &item) const;
    // Shows the folder, created when missing; only a failure (also the desktop's refusal) is
    // reported, after its phrase.
    void openFolder(const QString &folder, const QString &failurePhrase);

    QList<AppIconRecord> m_apps;
    std::optional<QString> m_selectedAppID;
    SidebarSection m_selectedSection = SidebarSection::apps;
    QString m_searchText;
    std::optional<CompatibilityStatus> m_selectedFilter;
    bool m_isScanning = false;
    std::optional<QString> m_lastErrorMessage;
    std::optional<QString> m_successMessage;
    std::optional<ThemeApplicationPlan> m_pendingThemePlan;
    std::optional<IconTheme> m_pendingThemeImport;
    std::optional<PendingIconReplacement> m_pendingIconReplacement;
    std::optional<AppIconRecord> m_pendingRestoreApp;
    bool m_isOrphanCleanupConfirmationPresented = false;
    bool m_isReapplyConfirmationPresented = false;
    bool m_shouldPromptReapply = false;
    QList<IconTheme> m_themes;
    std::optional<QString> m_selectedThemeID;
    QList<OperationLogEntry> m_operationLog;
    QList<IconLibraryItem> m_libraryItems;
    QString m_librarySearchText;
    IconLibrarySort m_librarySort = IconLibrarySort::newest;

    const std::unique_ptr<AppServices> m_services;
    Panels &m_panels;

    bool m_isBusy = false;
    bool m_didOfferReapplyPrompt = false;
    bool m_didReportUnreadableStoreFiles = false;
    // The run journal, held by the operation in flight that opened it.
    std::unique_ptr<RunJournal> m_runJournal;
    // Overlapping scans: only the latest started applies its list, and the
    // busy flag falls only when none is left running.
    quint64 m_latestScanGeneration = 0;
    int m_runningScans = 0;
    // The scans' walks, less those that were over at the last merge; any
    // still going is stopped when the state goes.
    QList<QFuture<QList<AppIconRecord>>> m_walks;
    // Until a scan has delivered the list, no saved record counts as orphaned.
    bool m_hasScannedApps = false;
};

} // namespace sorvella

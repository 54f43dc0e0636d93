#pragma once

#include "model/IconImage.h"
#include "model/IconLibraryItem.h"
#include "model/IconReplacement.h"
#include "model/OperationLogEntry.h"
#include "platform/ApplicationResources.h"
#include "platform/StagedFile.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace sorvella {

// One record to save under its bundle identifier, or, without a record, the
// identifier whose record is removed.
struct ReplacementChange
{
    QString bundleIdentifier;
    std::optional<IconReplacement> record;
};

// An icon copy on its way into "Icons": the name a record keeps, and the file
// still to be committed, none when the store holds that copy already.
struct StagedIconCopy
{
    QString fileName;
    std::optional<StagedFile> file;
};

// A record file that was there but did not read, and where it was moved.
struct KeptAsideFile
{
    QString fileName;
    QString keptAtPath;
};

// Owns the per-user support folder: replacement records, stored icon copies,
// the operation log, the icon library and configuration backups. Keeps
// nothing in memory; every call reads its files again and writes whole files
// atomically. Creating a store touches no file.
//
// The icon copies of different applications may be stored from several
// threads at once; the record files are changed from one thread.
//
// Paths are absolute file paths. Accessors that take a file name from a
// stored record return an empty path when the name is not one plain file
// name, so nothing is found there and nothing outside the folder is touched.
class ConfigurationStore
{
public:
    // The real support folder, the application's resources, the current directory.
    ConfigurationStore();
    explicit ConfigurationStore(QString supportDirectory, QString resourcesDirectory = applicationResourcesDirectory(),
                                QString workingDirectory = QDir::currentPath());

    // GenericDataLocation + "/Sorvella"; "~/.local/share/Sorvella" when Qt reports no location.
    static QString defaultSupportDirectory();

    QString supportDirectory() const { return m_supportDirectory; }
    QString iconsDirectory() const;
    QString replacementsURL() const;
    QString libraryDirectory() const;
    QString libraryManifestURL() const;
    QString bundledLibrarySeedMarkerURL() const;
    QString operationLogURL() const;
    QString backupsDirectory() const;

    // Replacement records, one per bundle identifier. Never fails.
    QMap<QString, IconReplacement> loadReplacements() const;
    // Each change reads the records once and writes them at most once: not
    // at all when nothing changes (removing a record that is not there).
    void saveReplacement(const IconReplacement &replacement);
    void removeReplacement(const QString &bundleIdentifier);
    // The changes in order, as one read and one write.
    void changeReplacements(const QList<ReplacementChange> &changes);

    QString storedIconURL(const QString &fileName) const;
    // Copies the file's bytes into "Icons" under a content name; returns that name.
    QString copyIconIntoStore(const QString &sourcePath, const QString &bundleIdentifier);
    // Writes a drawn theme icon as PNG into "Icons", replacing an earlier one; returns its name.
    QString storeGeneratedThemeIcon(const IconImage &image, const QString &bundleIdentifier, const QString &themeID);
    // The same two, written and flushed but not yet committed, so that many
    // copies are committed at once (AtomicWriteBatch); safe from several
    // threads at once.
    StagedIconCopy stageIconCopy(const QString &sourcePath, const QString &bundleIdentifier) const;
    StagedIconCopy stageGeneratedThemeIcon(const IconImage &image, const QString &bundleIdentifier,
                                           const QString &themeID) const;

    // Operation log, newest first, at most 200 entries after an append. Loading never fails.
    QList<OperationLogEntry> loadOperationLog() const;
    void appendOperationLog(const OperationLogEntry &entry);
    void clearOperationLog();

    // Icon library, in stored order (newest first). Loading never fails.
    QList<IconLibraryItem> loadLibraryItems() const;
    QString libraryIconURL(const QString &fileName) const;
    // Returns the new item, or the item that already holds the same content.
    IconLibraryItem importLibraryIcon(const QString &sourcePath,
                                      const std::optional<QString> &displayName = std::nullopt);
    IconLibraryItem importLibraryImage(const IconImage &image, const QString &displayName,
                                       const QString &originalFileName);
    void deleteLibraryItem(const IconLibraryItem &item);
    void renameLibraryItem(const IconLibraryItem &item, const QString &displayName);
    void exportLibraryItem(const IconLibraryItem &item, const QString &destinationPath);
    // Adds the default icons of the resources once (or again when forced); returns how many were added.
    int installBundledLibraryIconsIfNeeded(bool force = false);

    // Moves the records, the library list and the log aside, each when it is
    // there but does not read, as the next change to it would; returns where
    // each went. Throws FileError when one cannot be moved.
    QList<KeptAsideFile> keepUnreadableFilesAside();

    // Configuration backups (".sorvellabackup" folders).
    void exportBackup(const QString &destinationPath);
    void restoreBackup(const QString &sourcePath);

private:
    std::optional<QString> bundledLibraryIconsDirectory() const;
    QString supportPath(const QString &name) const;

    QString m_supportDirectory;
    QString m_resourcesDirectory;
    QString m_workingDirectory;
};

} // namespace sorvella

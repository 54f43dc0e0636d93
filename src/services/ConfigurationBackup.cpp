#include "services/ConfigurationBackup.h"

#include "model/IconLibraryItem.h"
#include "model/IconReplacement.h"
#include "model/JsonForm.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "platform/StagedFile.h"
#include "services/ConfigurationStoreError.h"
#include "services/RecordListFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace sorvella {

namespace {

// These names are the package's layout, used by both writing and restoring. Changing one makes
// packages written earlier unreadable in that part, because the restore looks parts up by exact
// name.
const QString replacementsName = QStringLiteral("replacements.json");
const QString iconsName = QStringLiteral("Icons");
const QString libraryListName = QStringLiteral("library-icons.json");
const QString libraryFolderName = QStringLiteral("LibraryIcons");
const QString backupInfoName = QStringLiteral("backup-info.json");

// A folder of stored files, without the temporaries a stopped write left in it.
void copyStoredFiles(const QString &source, const QString &target)
{
    copyFolderTree(source, target, StagedFile::isTemporaryName);
}

// Only real files and folders of a package count; a link could reach anywhere.
bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isPlainFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

QString inside(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Two paths are the same when each is the other or lies inside it, so this follows whatever path
// comparison isSameOrInside makes instead of comparing text.
bool isSamePath(const QString &a, const QString &b)
{
    return isSameOrInside(a, b) && isSameOrInside(b, a);
}

// Checks that the list reads as the store reads its own. The copies its
// records name are not looked for: a copy that is gone is restored as gone,
// and the store never follows a name that is not a plain one.
template <typename T>
void requireReadableList(const QString &packagePath, const QString &name)
{
    if (RecordListFile<T>(inside(packagePath, name)).read().unreadable)
        throw ConfigurationStoreError(ConfigurationStoreError::Code::damagedBackupFile, name);
}

// The form writeBackupInfo gives it: three strings, "createdAt" a date.
bool isReadableBackupInfo(const QString &path)
{
    // A file that cannot be read counts the same as one with the wrong content, so the caller has
    // a single error to report. The version only has to be a string; its value is not compared
    // with the "1" that writeBackupInfo writes.
    try {
        const std::optional<QJsonValue> json = parseJson(readWholeFile(path));
        if (!json || !json->isObject())
            return false;
        const QJsonObject info = json->toObject();
        return json::requiredString(info, QLatin1String("app")) && json::requiredDate(info, QLatin1String("createdAt"))
               && json::requiredString(info, QLatin1String("formatVersion"));
    } catch (const FileError &) {
        return false;
    }
}

// Everything the restore brings in must read as the store reads its own, or
// the restore would replace the live files with ones that load as nothing.
void checkPackage(const QString &packagePath)
{
    requireReadableList<IconReplacement>(packagePath, replacementsName);
    if (isPlainFile(inside(packagePath, libraryListName)))
        requireReadableList<IconLibraryItem>(packagePath, libraryListName);
    const QString info = inside(packagePath, backupInfoName);
    if (isPlainFile(info) && !isReadableBackupInfo(info))
        throw ConfigurationStoreError(ConfigurationStoreError::Code::damagedBackupFile, backupInfoName);
}

} // namespace

ConfigurationBackup::ConfigurationBackup(ConfigurationStore store)
    : m_store(std::move(store))
{
}

void ConfigurationBackup::exportTo(const QString &destinationPath) const
{
    // Both directions matter, because writePackage removes the destination first. With the support
    // folder at "/a/S", a destination "/a" would take the live files with it, and "/a/S/x" would
    // put the package among them.
    const QString support = m_store.supportDirectory();
    if (isSameOrInside(destinationPath, support) || isSameOrInside(support, destinationPath))
        throw ConfigurationStoreError(ConfigurationStoreError::Code::backupTargetOverlapsSupportFolder);
    writePackage(destinationPath);
}

void ConfigurationBackup::writePackage(const QString &destinationPath) const
{
    if (pathExists(destinationPath))
        removePath(destinationPath);
    makeFolder(destinationPath);
    writeBackupInfo(destinationPath);

    const QByteArray emptyList = encodeJson(QJsonArray());
    if (pathExists(m_store.replacementsURL()))
        copyFile(m_store.replacementsURL(), inside(destinationPath, replacementsName));
    else
        writeFileAtomically(inside(destinationPath, replacementsName), emptyList);

    if (pathExists(m_store.iconsDirectory()))
        copyStoredFiles(m_store.iconsDirectory(), inside(destinationPath, iconsName));
    else
        makeFolder(inside(destinationPath, iconsName));

    if (pathExists(m_store.libraryManifestURL()))
        copyFile(m_store.libraryManifestURL(), inside(destinationPath, libraryListName));
    else
        writeFileAtomically(inside(destinationPath, libraryListName), emptyList);

    if (pathExists(m_store.libraryDirectory()))
        copyStoredFiles(m_store.libraryDirectory(), inside(destinationPath, libraryFolderName));
    else
        makeFolder(inside(destinationPath, libraryFolderName));
}

// The creation date is written in UTC, while the folder name made by createSafetyBackup uses local
// time, so the two can differ by the zone's offset. isReadableBackupInfo expects these same three
// keys.
void ConfigurationBackup::writeBackupInfo(const QString &destinationPath) const
{
    QJsonObject info;
    info.insert(QLatin1String("app"), QStringLiteral("Sorvella"));
    info.insert(QLatin1String("createdAt"), dateToJsonText(QDateTime::currentDateTimeUtc()));
    info.insert(QLatin1String("formatVersion"), QStringLiteral("1"));
    writeFileAtomically(inside(destinationPath, backupInfoName), encodeJson(info));
}

QString ConfigurationBackup::createSafetyBackup() const
{
    const QString backups = m_store.backupsDirectory();
    makeFolder(backups);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Two restores within one second must not replace the first backup.
    const QString destination =
        firstFreePath(inside(backups, QStringLiteral("auto-") + stamp), QStringLiteral(".sorvellabackup"));
    writePackage(destination);
    return destination;
}

void ConfigurationBackup::restoreFrom(const QString &sourcePath) const
{
    // A folder the restore copies must neither be replaced by it nor hold the
    // live folder, or the copy would run into what it is replacing.
    const QString support = m_store.supportDirectory();
    if (isSamePath(sourcePath, support) || isSameOrInside(sourcePath, m_store.iconsDirectory())
        || isSameOrInside(sourcePath, m_store.libraryDirectory())
        || isSameOrInside(support, inside(sourcePath, iconsName))
        || isSameOrInside(support, inside(sourcePath, libraryFolderName)))
        throw ConfigurationStoreError(ConfigurationStoreError::Code::backupSourceInSupportFolder);

    const QString sourceReplacements = inside(sourcePath, replacementsName);
    if (!isPlainFile(sourceReplacements))
        throw ConfigurationStoreError(ConfigurationStoreError::Code::invalidBackup);
    checkPackage(sourcePath);

    createSafetyBackup();
    makeFolder(m_store.supportDirectory());

    if (pathExists(m_store.replacementsURL()))
        removePath(m_store.replacementsURL());
    copyFile(sourceReplacements, m_store.replacementsURL());

    const QString sourceIcons = inside(sourcePath, iconsName);
    if (pathExists(m_store.iconsDirectory()))
        removePath(m_store.iconsDirectory());
    if (isPlainFolder(sourceIcons))
        copyStoredFiles(sourceIcons, m_store.iconsDirectory());
    else
        makeFolder(m_store.iconsDirectory());

    const QString sourceLibraryList = inside(sourcePath, libraryListName);
    if (pathExists(m_store.libraryManifestURL()))
        removePath(m_store.libraryManifestURL());
    if (isPlainFile(sourceLibraryList))
        copyFile(sourceLibraryList, m_store.libraryManifestURL());

    const QString sourceLibraryFolder = inside(sourcePath, libraryFolderName);
    if (pathExists(m_store.libraryDirectory()))
        removePath(m_store.libraryDirectory());
    if (isPlainFolder(sourceLibraryFolder))
        copyStoredFiles(sourceLibraryFolder, m_store.libraryDirectory());
    else
        makeFolder(m_store.libraryDirectory());
}

} // namespace sorvella

/*
 * Keeps icon replacements, the icon library and an operation log as JSON lists in one support
 * folder, with the image files they name in "Icons" and "LibraryIcons". No list is cached: a
 * change reads the file, edits the records in memory and writes the result back, so a load sees
 * what was last written. Icon files are named after their content or their theme, and are written
 * or staged before a record names them. The bundled icons are added as one batch: files staged,
 * files committed, list written, and the marker file last. Backup and restore are handed to
 * ConfigurationBackup, which works on the same folder through a copy of the store.
 */
#include "services/ConfigurationStore.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriteBatch.h"
#include "platform/FileOperations.h"
#include "platform/PngEncoding.h"
#include "platform/RegularFile.h"
#include "model/TextOrder.h"
#include "services/ConfigurationBackup.h"
#include "services/ConfigurationStoreError.h"
#include "services/DefaultLibraryIconManifest.h"
#include "services/RecordListFile.h"
#include "services/StoredFileNames.h"
#include "services/ThemeIconRendererError.h"
#include "services/WhitespaceTrimming.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <exception>
#include <functional>

namespace sorvella {

namespace {

// The newest entry is at the front, so cutting the list to this size drops the oldest: with 200
// entries stored, an append makes 201 and the last one goes.
constexpr qsizetype operationLogLimit = 200;

// The PNG of the image's largest bitmap; the caller's error when there is none to encode.
template <typename Error>
QByteArray pngOf(const IconImage &image, const Error &noBitmap)
{
    std::optional<QByteArray> png = encodePng(image.largestBitmap());
    // The error is thrown with the type the caller passed, so a theme icon fails with
    // ThemeIconRendererError and a library image with ConfigurationStoreError.
    if (!png)
        throw noBitmap;
    return *png;
}

QString committed(StagedIconCopy copy)
{
    // There is no staged file when the icon was already stored; then the name alone is the result.
    // If the commit throws, the caller gets no name to put in a record.
    if (copy.file)
        copy.file->commit();
    return copy.fileName;
}

// A file edited by hand may name one identifier twice: the first record wins.
QMap<QString, IconReplacement> mapOf(const QList<IconReplacement> &records)
{
    QMap<QString, IconReplacement> map;
    for (const IconReplacement &record : records) {
        if (!map.contains(record.bundleIdentifier))
            map.insert(record.bundleIdentifier, record);
    }
    return map;
}

// What adding a library file led to. `added` is false when an item already named the file; `item`
// is then that older item, with its own display name and import date.
struct LibraryAddition
{
    IconLibraryItem item;
    bool added = false;
};

// Writes a library file: at once, or staged to be committed with others.
using LibraryFileWriter = std::function<void(const QString &path, const QByteArray &content)>;

// Stores the bytes under their content name unless that name is taken, then
// gives the item naming that file, adding one at the front of the list when
// there is none. The list is the caller's to write.
LibraryAddition addLibraryFile(const ConfigurationStore &store, QList<IconLibraryItem> &items, const QByteArray &content,
                               const QString &fileName, const QString &displayName, const QString &originalFileName,
                               const LibraryFileWriter &write = writeFileAtomically)
{
    // File and item are checked separately, so either can make up for the other: a listed item
    // whose file is gone gets the file back, and a file no item names gets an item without being
    // written again.
    const QString storedPath = store.libraryIconURL(fileName);
    if (!pathExists(storedPath))
        write(storedPath, content);

    for (const IconLibraryItem &existing : std::as_const(items)) {
        if (existing.fileName == fileName)
            return {existing, false};
    }

    IconLibraryItem item;
    item.id = QUuid::createUuid();
    item.displayName = displayName;
    item.originalFileName = originalFileName;
    item.fileName = fileName;
    item.importedAt = QDateTime::currentDateTimeUtc();
    // Reached only after the write has returned, so a write that throws leaves the list as it was.
    items.prepend(item);
    return {item, true};
}

LibraryAddition addLibraryIconFile(const ConfigurationStore &store, QList<IconLibraryItem> &items,
                                   const QString &sourcePath, const std::optional<QString> &displayName,
                                   const LibraryFileWriter &write = writeFileAtomically)
{
    // The folder has to exist before either writer puts a file in it.
    makeFolder(store.libraryDirectory());
    const QByteArray content = readWholeFile(sourcePath);
    // The name comes from the content, so importing the same bytes again with the same extension
    // leads to the same file and the same item. The extension is part of the name too.
    const QString fileName = QStringLiteral("library-") + storedFileNames::digestPrefix(content) + QLatin1Char('.')
                             + storedFileNames::extensionOrPng(sourcePath);
    const QString originalFileName = QFileInfo(sourcePath).fileName();
    return addLibraryFile(store, items, content, fileName, displayName.value_or(storedFileNames::baseName(sourcePath)),
                          originalFileName, write);
}

// One read of the item list, any number of additions, one write when something was added.
class LibraryListChange
{
public:
    // The members are initialised in the order they are declared below, and each needs the one
    // before it: the file is read into m_contents, and m_items starts as a copy of those records.
    explicit LibraryListChange(const ConfigurationStore &store)
        : m_file(store.libraryManifestURL()), m_contents(m_file.read()), m_items(m_contents.records),
          m_supportDirectory(store.supportDirectory())
    {
    }

    // Edits made through this reference stay in memory until writeIfChanged().
    QList<IconLibraryItem> &items() { return m_items; }

    // Takes back the items this change added for the file; how many.
    qsizetype dropAddedItemsNaming(const QString &fileName)
    {
        // Items that were in the file at the start stay, even if they name this file: they were
        // not added here, and the user may have named them. Only the number really removed is
        // returned, so the caller can subtract it from its count.
        return m_items.removeIf([this, &fileName](const IconLibraryItem &item) {
            return item.fileName == fileName && !m_contents.records.contains(item);
        });
    }

    void writeIfChanged() const
    {
        // Compares with the records as read, so an item added and then dropped again counts as no
        // change and causes no write.
        if (m_items == m_contents.records)
            return;
        makeFolder(m_supportDirectory);
        m_file.write(m_items, m_contents);
    }

private:
    RecordListFile<IconLibraryItem> m_file;
    RecordListFile<IconLibraryItem>::Contents m_contents;
    QList<IconLibraryItem> m_items;
    QString m_supportDirectory;
};

// Moves a list file out of the way when it cannot be read, and notes its usual name together with
// what moveAside() returned. A readable file is left alone and adds nothing to `kept`.
template <typename T>
void keepAsideWhenUnreadable(const QString &path, QList<KeptAsideFile> &kept)
{
    const RecordListFile<T> file(path);
    if (file.read().unreadable)
        kept.append({QFileInfo(path).fileName(), file.moveAside()});
}

} // namespace

ConfigurationStore::ConfigurationStore()
    : ConfigurationStore(defaultSupportDirectory())
{
}

// Only remembers the paths. No folder is made here; each writing method makes the folder it needs.
ConfigurationStore::ConfigurationStore(QString supportDirectory, QString resourcesDirectory, QString workingDirectory)
    : m_supportDirectory(std::move(supportDirectory))
    , m_resourcesDirectory(std::move(resourcesDirectory))
    , m_workingDirectory(std::move(workingDirectory))
{
}

QString ConfigurationStore::defaultSupportDirectory()
{
    // The generic location is used because Qt adds no organisation or application name to it; the
    // folder name is appended below. Qt returns an empty string when it cannot determine the
    // location, which the next check covers.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Sorvella");
}

// Joins without checking, so it is meant for the fixed names below. File names that come from
// records go through storedIconURL() or libraryIconURL(), which do check.
QString ConfigurationStore::supportPath(const QString &name) const
{
    return m_supportDirectory + QLatin1Char('/') + name;
}

QString ConfigurationStore::iconsDirectory() const
{
    return supportPath(QStringLiteral("Icons"));
}

QString ConfigurationStore::replacementsURL() const
{
    return supportPath(QStringLiteral("replacements.json"));
}

QString ConfigurationStore::libraryDirectory() const
{
    return supportPath(QStringLiteral("LibraryIcons"));
}

QString ConfigurationStore::libraryManifestURL() const
{
    return supportPath(QStringLiteral("library-icons.json"));
}

QString ConfigurationStore::bundledLibrarySeedMarkerURL() const
{
    return supportPath(QStringLiteral("default-library-icons-installed-v1"));
}

QString ConfigurationStore::operationLogURL() const
{
    return supportPath(QStringLiteral("operation-log.json"));
}

QString ConfigurationStore::backupsDirectory() const
{
    return supportPath(QStringLiteral("Backups"));
}


QMap<QString, IconReplacement> ConfigurationStore::loadReplacements() const
{
    return mapOf(RecordListFile<IconReplacement>(replacementsURL()).read().records);
}

// An empty identifier throws, and a record equal to the stored one writes nothing; both follow
// from changeReplacements().
void ConfigurationStore::saveReplacement(const IconReplacement &replacement)
{
    changeReplacements({{replacement.bundleIdentifier, replacement}});
}

void ConfigurationStore::removeReplacement(const QString &bundleIdentifier)
{
    changeReplacements({{bundleIdentifier, std::nullopt}});
}

void ConfigurationStore::changeReplacements(const QList<ReplacementChange> &changes)
{
    // All changes are checked before the file is read, so one bad change means none of them is
    // applied. A record must carry the identifier it is filed under, since loading builds the map
    // from the record's own field.
    for (const ReplacementChange &change : changes) {
        if (change.bundleIdentifier.isEmpty()
            || (change.record && change.record->bundleIdentifier != change.bundleIdentifier))
            throw ConfigurationStoreError(ConfigurationStoreError::Code::recordWithoutIdentifier);
    }
    const RecordListFile<IconReplacement> listFile(replacementsURL());
    const RecordListFile<IconReplacement>::Contents contents = listFile.read();
    const QMap<QString, IconReplacement> before = mapOf(contents.records);
    QMap<QString, IconReplacement> map = before;
    // Applied in order, so the last change for an identifier wins: a record followed by a removal
    // of the same identifier leaves none.
    for (const ReplacementChange &change : changes) {
        if (change.record)
            map.insert(change.bundleIdentifier, *change.record);
        else
            map.remove(change.bundleIdentifier);
    }
    // Nothing to change is no reason to write: a folder that cannot be
    // written must not fail a removal of a record that is not there, and an
    // unreadable file stays as it is until a record is written.
    if (map == before)
        return;

    makeFolder(m_supportDirectory);
    QList<IconReplacement> records = map.values();
    // The map hands its values out in QString's own order, by UTF-16 unit; the file is kept in the
    // order codePointLess gives.
    std::stable_sort(records.begin(), records.end(), [](const IconReplacement &a, const IconReplacement &b) {
        return codePointLess(a.bundleIdentifier, b.bundleIdentifier);
    });
    listFile.write(records, contents);
}

// Gives an empty string for a name that isPlainFileName() refuses, so a name read from a list file
// cannot lead out of "Icons".
QString ConfigurationStore::storedIconURL(const QString &fileName) const
{
    return isPlainFileName(fileName) ? iconsDirectory() + QLatin1Char('/') + fileName : QString();
}

// Stages and commits in one step. A caller that wants to commit later, along with other work, uses
// stageIconCopy() itself.
QString ConfigurationStore::copyIconIntoStore(const QString &sourcePath, const QString &bundleIdentifier)
{
    return committed(stageIconCopy(sourcePath, bundleIdentifier));
}

QString ConfigurationStore::storeGeneratedThemeIcon(const IconImage &image, const QString &bundleIdentifier,
                                                    const QString &themeID)
{
    return committed(stageGeneratedThemeIcon(image, bundleIdentifier, themeID));
}

StagedIconCopy ConfigurationStore::stageIconCopy(const QString &sourcePath, const QString &bundleIdentifier) const
{
    makeFolder(iconsDirectory());
    const QByteArray content = readWholeFile(sourcePath);
    const QString fileName = storedFileNames::sanitisedIdentifier(bundleIdentifier) + QLatin1Char('-')
                             + storedFileNames::digestPrefix(content) + QLatin1Char('.')
                             + storedFileNames::extensionOrPng(sourcePath);
    const QString storedPath = storedIconURL(fileName);
    // The name holds a digest of the content, so a file already there counts as this icon and
    // nothing is staged.
    if (pathExists(storedPath))
        return {fileName, std::nullopt};
    return {fileName, StagedFile::writeFlushed(storedPath, content)};
}

StagedIconCopy ConfigurationStore::stageGeneratedThemeIcon(const IconImage &image, const QString &bundleIdentifier,
                                                           const QString &themeID) const
{
    // Encoded before the folder is made, so an image with no usable bitmap fails without touching
    // the disk.
    const QByteArray png = pngOf(image, ThemeIconRendererError(ThemeIconRendererError::Code::cannotEncode));
    makeFolder(iconsDirectory());
    // The theme id is sanitised too, so that an id holding "/" still names one file in "Icons".
    const QString fileName = storedFileNames::sanitisedIdentifier(bundleIdentifier) + QLatin1Char('-')
                             + storedFileNames::sanitisedIdentifier(themeID) + QStringLiteral(".png");
    // Unlike a copied icon, this name holds no digest: one application and theme share one name
    // whatever the image shows. An existing file therefore says nothing about the content, and the
    // new one is staged every time.
    return {fileName, StagedFile::writeFlushed(storedIconURL(fileName), png)};
}


QList<OperationLogEntry> ConfigurationStore::loadOperationLog() const
{
    return RecordListFile<OperationLogEntry>(operationLogURL()).read().records;
}

void ConfigurationStore::appendOperationLog(const OperationLogEntry &entry)
{
    const RecordListFile<OperationLogEntry> listFile(operationLogURL());
    const RecordListFile<OperationLogEntry>::Contents contents = listFile.read();
    QList<OperationLogEntry> entries = contents.records;
    entries.prepend(entry);
    if (entries.size() > operationLogLimit)
        entries.resize(operationLogLimit);
    makeFolder(m_supportDirectory);
    listFile.write(entries, contents);
}

// Writes an empty list and keeps the file, instead of deleting it.
void ConfigurationStore::clearOperationLog()
{
    const RecordListFile<OperationLogEntry> listFile(operationLogURL());
    makeFolder(m_supportDirectory);
    listFile.write({}, listFile.read());
}


QList<IconLibraryItem> ConfigurationStore::loadLibraryItems() const
{
    return RecordListFile<IconLibraryItem>(libraryManifestURL()).read().records;
}

QString ConfigurationStore::libraryIconURL(const QString &fileName) const
{
    return isPlainFileName(fileName) ? libraryDirectory() + QLatin1Char('/') + fileName : QString();
}

// The icon file is stored before the list is written, so a failed copy leaves no item without a
// file. For an icon already in the library the existing item comes back and the display name given
// here is not used.
IconLibraryItem ConfigurationStore::importLibraryIcon(const QString &sourcePath,
                                                      const std::optional<QString> &displayName)
{
    LibraryListChange change(*this);
    const LibraryAddition addition = addLibraryIconFile(*this, change.items(), sourcePath, displayName);
    change.writeIfChanged();
    return addition.item;
}

IconLibraryItem ConfigurationStore::importLibraryImage(const IconImage &image, const QString &displayName,
                                                       const QString &originalFileName)
{
    // Encoding comes first, so a failure leaves both the folder and the list alone. The digest is
    // then taken over these PNG bytes, not over the bitmap.
    const QByteArray png = pngOf(image, ConfigurationStoreError(ConfigurationStoreError::Code::imageEncodingFailed));
    makeFolder(libraryDirectory());
    const QString fileName = QStringLiteral("library-") + storedFileNames::digestPrefix(png) + QStringLiteral(".png");
    LibraryListChange change(*this);
    const LibraryAddition addition = addLibraryFile(*this, change.items(), png, fileName, displayName, originalFileName);
    change.writeIfChanged();
    return addition.item;
}

void ConfigurationStore::deleteLibraryItem(const IconLibraryItem &item)
{
    const RecordListFile<IconLibraryItem> listFile(libraryManifestURL());
    const RecordListFile<IconLibraryItem>::Contents contents = listFile.read();
    QList<IconLibraryItem> items = contents.records;
    // Matched by id alone, so a caller holding an item from before a rename still deletes the
    // right one.
    items.removeIf([&item](const IconLibraryItem &candidate) { return candidate.id == item.id; });
    makeFolder(m_supportDirectory);
    listFile.write(items, contents);

    // The list is written before the file is removed: if the write throws, the item and its file
    // are both still there. Two items may name one file, and then the file stays until the last of
    // them is deleted.
    const bool stillNamed = std::any_of(items.cbegin(), items.cend(), [&item](const IconLibraryItem &remaining) {
        return remaining.fileName == item.fileName;
    });
    const QString storedPath = libraryIconURL(item.fileName);
    if (!stillNamed && !storedPath.isEmpty() && pathExists(storedPath))
        removePath(storedPath);
}

void ConfigurationStore::renameLibraryItem(const IconLibraryItem &item, const QString &displayName)
{
    // The name is checked before the list is read; "  Blue \n" is stored as "Blue", and a name of
    // nothing but whitespace is refused.
    const QString trimmed = trimmedWhitespaceAndNewlines(displayName);
    if (trimmed.isEmpty())
        throw ConfigurationStoreError(ConfigurationStoreError::Code::emptyLibraryName);

    const RecordListFile<IconLibraryItem> listFile(libraryManifestURL());
    const RecordListFile<IconLibraryItem>::Contents contents = listFile.read();
    QList<IconLibraryItem> items = contents.records;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&item](const IconLibraryItem &candidate) { return candidate.id == item.id; });
    if (found == items.end())
        throw ConfigurationStoreError(ConfigurationStoreError::Code::libraryItemNotFound);
    *found = found->renamed(trimmed);
    makeFolder(m_supportDirectory);
    listFile.write(items, contents);
}

void ConfigurationStore::exportLibraryItem(const IconLibraryItem &item, const QString &destinationPath)
{
    const QString storedPath = libraryIconURL(item.fileName);
    if (storedPath.isEmpty() || !pathExists(storedPath))
        throw ConfigurationStoreError(ConfigurationStoreError::Code::libraryFileMissing);
    // Removing the destination first would delete the stored file itself, or
    // the folder holding it.
    if (isSameOrInside(storedPath, destinationPath)) {
        // Inside each other both ways means the same path: the file is already where it should go,
        // so there is nothing to do. Any other destination reaching this point is a folder above
        // the stored file, such as "LibraryIcons" itself, and is refused.
        if (isSameOrInside(destinationPath, storedPath))
            return;
        throw ConfigurationStoreError(ConfigurationStoreError::Code::libraryExportTargetHoldsLibrary);
    }
    if (pathExists(destinationPath))
        removePath(destinationPath);
    copyFile(storedPath, destinationPath);
}

// Looks in the resources directory first, then under "Resources" in the working directory. An
// empty directory is skipped, because joining it would give a path from the root of the disk.
std::optional<QString> ConfigurationStore::bundledLibraryIconsDirectory() const
{
    if (!m_resourcesDirectory.isEmpty()) {
        const QString folder = m_resourcesDirectory + QStringLiteral("/DefaultLibraryIcons");
        if (pathExists(folder))
            return folder;
    }
    if (!m_workingDirectory.isEmpty()) {
        const QString folder = m_workingDirectory + QStringLiteral("/Resources/DefaultLibraryIcons");
        if (pathExists(folder))
            return folder;
    }
    return std::nullopt;
}

// Returns how many items were added, which is 0 when every icon was already listed. `force`
// ignores the marker, so bundled icons the user has deleted come back.
int ConfigurationStore::installBundledLibraryIconsIfNeeded(bool force)
{
    // Only the marker's existence counts. Without it, each start would bring back bundled icons
    // the user had deleted.
    if (!force && pathExists(bundledLibrarySeedMarkerURL()))
        return 0;
    const std::optional<QString> folder = bundledLibraryIconsDirectory();
    if (!folder)
        return 0;
    const std::optional<QByteArray> manifestData =
        readRegularFile(*folder + QStringLiteral("/manifest.json"), maximumWholeFileSize);
    // Missing resources are not an error; the next start tries again.
    if (!manifestData)
        return 0;
    const std::optional<QJsonValue> json = parseJson(*manifestData);
    const std::optional<DefaultLibraryIconManifest> manifest =
        json ? DefaultLibraryIconManifest::fromJson(*json) : std::nullopt;
    // A manifest that does not parse ends here as well, before the marker is written, so it is
    // read again next time.
    if (!manifest)
        return 0;

    // The list is read once and written once, not once per icon, and the
    // files are committed together before it; a failing addition still keeps
    // the items added before it.
    LibraryListChange change(*this);
    AtomicWriteBatch files;
    // Runs parallel to `files`: the name at an index belongs to the file added at that index,
    // which is how a commit error finds its items below.
    QStringList stagedNames;
    const LibraryFileWriter stage = [&](const QString &path, const QByteArray &content) {
        const QString name = QFileInfo(path).fileName();
        // A staged file is not at its final path yet, so addLibraryFile() asks for it again when
        // two manifest entries have the same content. The second request is dropped here, and the
        // second entry finds the first one's item and is not counted.
        if (stagedNames.contains(name))
            return;
        files.add(StagedFile::write(path, content));
        stagedNames.append(name);
    };
    qsizetype count = 0;
    std::exception_ptr failure;
    try {
        for (const DefaultLibraryIcon &icon : manifest->icons) {
            // Only a plain name inside the folder; anything else counts as missing.
            if (!isPlainFileName(icon.file))
                continue;
            const QString path = *folder + QLatin1Char('/') + icon.file;
            if (!pathExists(path))
                continue;
            if (addLibraryIconFile(*this, change.items(), path, icon.name, stage).added)
                ++count;
        }
    } catch (...) {
        // Held back instead of passed on at once, so that the files staged so far are still
        // committed and their items still reach the list.
        failure = std::current_exception();
    }
    const QList<std::optional<FileError>> committed = files.commit();
    for (qsizetype index = 0; index < committed.size(); ++index) {
        if (!committed.at(index))
            continue;
        // No item names a file that is not there.
        count -= change.dropAddedItemsNaming(stagedNames.at(index));
        // The first failure is the one reported: an error from the loop comes before any commit
        // error, and among those the lowest index wins.
        if (!failure)
            failure = std::make_exception_ptr(*committed.at(index));
    }
    if (failure) {
        try {
            change.writeIfChanged();
        } catch (const std::exception &) {
            // The addition's own error is the one passed on.
        }
        // Leaves before the marker is written, so the next start tries again. Items already saved
        // are then found by file name and not added twice.
        std::rethrow_exception(failure);
    }
    change.writeIfChanged();

    // Needed even after writeIfChanged(), which makes no folder when nothing changed. The marker
    // comes last, so a failed list write also leaves the installation to be tried again.
    makeFolder(m_supportDirectory);
    writeFileAtomically(bundledLibrarySeedMarkerURL(), QByteArray());
    return int(count);
}

// Looks at the three list files only. The returned list names the ones that were moved and is
// empty when all of them could be read.
QList<KeptAsideFile> ConfigurationStore::keepUnreadableFilesAside()
{
    QList<KeptAsideFile> kept;
    keepAsideWhenUnreadable<IconReplacement>(replacementsURL(), kept);
    keepAsideWhenUnreadable<IconLibraryItem>(libraryManifestURL(), kept);
    keepAsideWhenUnreadable<OperationLogEntry>(operationLogURL(), kept);
    return kept;
}

void ConfigurationStore::exportBackup(const QString &destinationPath)
{
    ConfigurationBackup(*this).exportTo(destinationPath);
}

// The lists are read from disk on each call, so the next load already gives the restored records
// and this object needs no refresh.
void ConfigurationStore::restoreBackup(const QString &sourcePath)
{
    ConfigurationBackup(*this).restoreFrom(sourcePath);
}

} // namespace sorvella

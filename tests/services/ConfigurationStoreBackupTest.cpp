/*
 * Exercises exporting the store's configuration to a backup package and restoring it, on real
 * files in a temporary folder. Tests fill the live support folder, call exportBackup or
 * restoreBackup, and compare file contents and whole folder listings before and after. A restore
 * first checks the package, then keeps the current state as an automatic backup under the backups
 * folder, then replaces records, icons and library. Refused calls must leave the listing as it
 * was.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"
#include "services/ConfigurationBackup.h"
#include "services/ConfigurationStoreError.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

// Every path under the folder, relative, with "@" marking links.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    // Links are listed but not followed, so a link back into the tree cannot make the walk
    // endless. System entries are included because broken links and pipes would otherwise be
    // missing from the list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        entries << QDir(root).relativeFilePath(info.filePath()) + (info.isSymLink() ? QStringLiteral("@") : QString());
    }
    entries.sort();
    return entries;
}

} // namespace

class ConfigurationStoreBackup : public StoreTest
{
protected:
    // A live configuration with one of everything, also what a backup leaves alone.
    void fillLiveConfiguration()
    {
        // The record only names its icon file, so the next line writes that file under the same
        // name.
        store.saveReplacement(replacement(QStringLiteral("com.a"), QStringLiteral("com.a-111111111111.png")));
        folder.writeFile(QStringLiteral("support/Icons/com.a-111111111111.png"), pngBytes(Qt::red));
        // The import fills both the library folder and its manifest, which gives an export
        // something to copy for each.
        store.importLibraryIcon(folder.writeFile(QStringLiteral("in/live.png"), pngBytes(Qt::green)));
        store.appendOperationLog(logEntry(QStringLiteral("日志")));
        folder.writeFile(QStringLiteral("support/Themes/t.icontheme/manifest.json"), "{}");
        folder.writeFile(QStringLiteral("support/default-library-icons-installed-v1"), {});
    }

    // Takes a path relative to the support folder and returns the file's bytes.
    QByteArray live(const QString &name) const { return folder.readFile(QStringLiteral("support/") + name); }

    QStringList backups() const { return entriesOf(store.backupsDirectory()); }
};

TEST_F(ConfigurationStoreBackup, ExportingAnEmptySupportFolderWritesEmptyListsAndFolders)
{
    // The folder "out" does not exist yet, so the export has to create it.
    const QString target = folder.filePath(QStringLiteral("out/Sorvella Backup.sorvellabackup"));
    store.exportBackup(target);

    EXPECT_EQ(treeOf(target), QStringList({QStringLiteral("Icons"), QStringLiteral("LibraryIcons"),
                                           QStringLiteral("backup-info.json"), QStringLiteral("library-icons.json"),
                                           QStringLiteral("replacements.json")}));
    // Empty lists are written as files holding [], so a package has the same layout whether or not
    // there was anything to save.
    for (const char *list : {"replacements.json", "library-icons.json"})
        EXPECT_EQ(parseJson(folder.readFile(QStringLiteral("out/Sorvella Backup.sorvellabackup/") + QString::fromLatin1(list))),
                  QJsonValue(QJsonArray()))
            << list;
    // An export reads the live folder and must not create it as a side effect.
    EXPECT_FALSE(exists(supportPath()));
}

TEST_F(ConfigurationStoreBackup, BackupInfoHoldsThreeStringsWithTheTimeInUtc)
{
    const QString target = folder.filePath(QStringLiteral("out/b.sorvellabackup"));
    store.exportBackup(target);
    const QJsonObject info = parseJson(folder.readFile(QStringLiteral("out/b.sorvellabackup/backup-info.json")))->toObject();

    // QJsonObject gives its keys in sorted order, so the comparison does not depend on the order
    // in the file.
    EXPECT_EQ(info.keys(), QStringList({QStringLiteral("app"), QStringLiteral("createdAt"), QStringLiteral("formatVersion")}));
    EXPECT_EQ(info.value(QLatin1String("app")), QJsonValue(QStringLiteral("Sorvella")));
    // The version is a JSON string, not a number; a bare 1 would not compare equal.
    EXPECT_EQ(info.value(QLatin1String("formatVersion")), QJsonValue(QStringLiteral("1")));
    const QString createdAt = info.value(QLatin1String("createdAt")).toString();
    // Whole seconds with a closing Z: fractions of a second or a numeric offset would not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")).match(createdAt).hasMatch())
        << createdAt.toStdString();
    // The five seconds leave room for a slow run, while a local time wrongly marked as UTC would
    // be off by far more in most zones.
    EXPECT_LE(qAbs(dateFromJsonText(createdAt)->secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST_F(ConfigurationStoreBackup, ExportCopiesTheLiveFilesByteForByteAndReplacesTheTarget)
{
    fillLiveConfiguration();
    const QString target = folder.filePath(QStringLiteral("out/b.sorvellabackup"));
    // A file from an earlier package at the same path. It must be gone afterwards: an export
    // replaces the package and does not merge into it.
    folder.writeFile(QStringLiteral("out/b.sorvellabackup/stale.txt"), "old");

    store.exportBackup(target);

    EXPECT_FALSE(exists(target + QStringLiteral("/stale.txt")));
    EXPECT_EQ(folder.readFile(QStringLiteral("out/b.sorvellabackup/replacements.json")), live(QStringLiteral("replacements.json")));
    EXPECT_EQ(folder.readFile(QStringLiteral("out/b.sorvellabackup/library-icons.json")), live(QStringLiteral("library-icons.json")));
    EXPECT_EQ(entriesOf(target + QStringLiteral("/Icons")), entriesOf(store.iconsDirectory()));
    EXPECT_EQ(entriesOf(target + QStringLiteral("/LibraryIcons")), entriesOf(store.libraryDirectory()));
    // Neither the log, the themes, the marker nor the backups travel.
    EXPECT_EQ(entriesOf(target), QStringList({QStringLiteral("Icons"), QStringLiteral("LibraryIcons"),
                                              QStringLiteral("backup-info.json"), QStringLiteral("library-icons.json"),
                                              QStringLiteral("replacements.json")}));
}

TEST_F(ConfigurationStoreBackup, ExportOntoOrAroundTheSupportFolderIsRefusedAndDeletesNothing)
{
    fillLiveConfiguration();
    const QStringList before = treeOf(folder.path());
    // A second way to reach the support folder. Comparing path texts would not notice it, so links
    // have to be resolved before the overlap is judged.
    QFile::link(supportPath(), folder.filePath(QStringLiteral("alias")));
    const QStringList beforeWithAlias = treeOf(folder.path());

    // The targets are the support folder itself, places inside it, its parent and the alias.
    // Replacing the parent would delete the live folder along with it. The path below the alias
    // does not exist yet, so its existing part has to be resolved.
    const QString targets[] = {
        supportPath(),
        supportPath() + QStringLiteral("/inside.sorvellabackup"),
        store.backupsDirectory() + QStringLiteral("/mine.sorvellabackup"),
        store.iconsDirectory(),
        folder.path(),
        folder.filePath(QStringLiteral("alias")),
        folder.filePath(QStringLiteral("alias/x.sorvellabackup")),
    };
    for (const QString &target : targets) {
        EXPECT_EQ(errorCodeOf([&] { store.exportBackup(target); }),
                  ConfigurationStoreError::Code::backupTargetOverlapsSupportFolder)
            << target.toStdString();
    }
    // The second listing is the one to compare with, as it already holds the link, shown as
    // "alias@".
    EXPECT_EQ(treeOf(folder.path()), beforeWithAlias);
    // Makes sure there were files to lose; two empty listings would be equal as well.
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(ConfigurationStoreBackup, RestoringWithoutAReplacementsFileFailsAndChangesNothing)
{
    fillLiveConfiguration();
    const QStringList before = treeOf(supportPath());
    // Holds a valid empty list, so the package that links to it is refused for the link and not
    // for its content.
    folder.writeFile(QStringLiteral("outside.json"), "[]");

    folder.makeFolder(QStringLiteral("empty.sorvellabackup"));
    // Here the records file's name belongs to a folder, which does not count as a file either.
    folder.makeFolder(QStringLiteral("folder.sorvellabackup/replacements.json"));
    folder.makeFolder(QStringLiteral("link.sorvellabackup"));
    QFile::link(folder.filePath(QStringLiteral("outside.json")),
                folder.filePath(QStringLiteral("link.sorvellabackup/replacements.json")));
    for (const char *source : {"empty.sorvellabackup", "folder.sorvellabackup", "link.sorvellabackup", "absent"}) {
        EXPECT_EQ(errorCodeOf([&] { store.restoreBackup(folder.filePath(QString::fromLatin1(source))); }),
                  ConfigurationStoreError::Code::invalidBackup)
            << source;
    }
    EXPECT_EQ(treeOf(supportPath()), before);
    // The package is checked before the automatic backup is made, so a refused restore does not
    // even create the backups folder.
    EXPECT_FALSE(exists(store.backupsDirectory()));
}

TEST_F(ConfigurationStoreBackup, RestoringOnlyARecordsFileEmptiesTheRestAndKeepsASafetyBackup)
{
    fillLiveConfiguration();
    // Kept to be compared with the automatic backup, which must hold the state from before the
    // restore.
    const QByteArray oldReplacements = live(QStringLiteral("replacements.json"));
    const QByteArray oldLibrary = live(QStringLiteral("library-icons.json"));
    const QByteArray log = live(QStringLiteral("operation-log.json"));
    // The package holds this one file and no icons, library list or library folder.
    const QByteArray restored = encodeJson(QJsonArray({toJson(replacement(QStringLiteral("com.restored")))}));
    const QString source = folder.writeFile(QStringLiteral("in.sorvellabackup/replacements.json"), restored);

    // One second of slack on either side of the call, for comparing with the time in the backup's
    // name.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    store.restoreBackup(QFileInfo(source).absolutePath());
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // The records file arrives byte for byte and is not written anew from parsed records.
    EXPECT_EQ(live(QStringLiteral("replacements.json")), restored);
    EXPECT_EQ(store.loadReplacements().keys(), QStringList({QStringLiteral("com.restored")}));
    // What the package lacks is emptied, not kept: both folders remain but hold nothing, and the
    // library manifest is removed.
    EXPECT_TRUE(entriesOf(store.iconsDirectory()).isEmpty());
    EXPECT_TRUE(QFileInfo(store.iconsDirectory()).isDir());
    EXPECT_FALSE(exists(store.libraryManifestURL()));
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
    EXPECT_TRUE(QFileInfo(store.libraryDirectory()).isDir());
    EXPECT_TRUE(entriesOf(store.libraryDirectory()).isEmpty());

    // Untouched by a restore.
    EXPECT_EQ(live(QStringLiteral("operation-log.json")), log);
    EXPECT_EQ(live(QStringLiteral("Themes/t.icontheme/manifest.json")), QByteArray("{}"));
    EXPECT_TRUE(exists(store.bundledLibrarySeedMarkerURL()));

    const QStringList safety = backups();
    ASSERT_EQ(safety.size(), 1);
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^auto-(\\d{8}-\\d{6})\\.sorvellabackup$")).match(safety.first());
    ASSERT_TRUE(name.hasMatch()) << safety.first().toStdString();
    // Local time, unlike "createdAt".
    const QDateTime stamp = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    // The name holds whole seconds, so the lower bound loses its milliseconds too. With a start at
    // 12:00:01.700, before is 12:00:00.700 and counts as 12:00:00, and a stamp of 12:00:01 lies
    // within the range.
    EXPECT_TRUE(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after) << name.captured(1).toStdString();
    const QString saved = QStringLiteral("Backups/") + safety.first();
    // The automatic backup has the layout of an exported one: both lists plus both icon folders
    // with their files.
    EXPECT_EQ(live(saved + QStringLiteral("/replacements.json")), oldReplacements);
    EXPECT_EQ(live(saved + QStringLiteral("/library-icons.json")), oldLibrary);
    EXPECT_EQ(entriesOf(supportPath() + QLatin1Char('/') + saved + QStringLiteral("/Icons")),
              QStringList({QStringLiteral("com.a-111111111111.png")}));
    EXPECT_EQ(entriesOf(supportPath() + QLatin1Char('/') + saved + QStringLiteral("/LibraryIcons")).size(), 1);
}

TEST_F(ConfigurationStoreBackup, AnExportedBackupRestoresTheConfigurationItHeld)
{
    fillLiveConfiguration();
    const QString target = folder.filePath(QStringLiteral("out/b.sorvellabackup"));
    store.exportBackup(target);
    // Read after the export and before the changes below, so these values are what the package
    // holds.
    const QMap<QString, IconReplacement> records = store.loadReplacements();
    const QList<IconLibraryItem> items = store.loadLibraryItems();
    const QStringList icons = entriesOf(store.iconsDirectory());
    const QStringList libraryFiles = entriesOf(store.libraryDirectory());

    // The live state now differs both ways: a record and a library item are gone, and a new item
    // is there. The restore has to bring back the former and remove the latter.
    store.removeReplacement(QStringLiteral("com.a"));
    store.deleteLibraryItem(items.first());
    store.importLibraryIcon(folder.writeFile(QStringLiteral("in/new.png"), pngBytes(Qt::blue)));

    store.restoreBackup(target);
    EXPECT_EQ(store.loadReplacements(), records);
    EXPECT_EQ(store.loadLibraryItems(), items);
    EXPECT_EQ(entriesOf(store.iconsDirectory()), icons);
    EXPECT_EQ(entriesOf(store.libraryDirectory()), libraryFiles);

    // An automatic backup in "Backups" can itself be restored.
    store.restoreBackup(store.backupsDirectory() + QLatin1Char('/') + backups().first());
    // The backup just restored was made by the first restore, so it holds the changed state: no
    // records, and new.png as the single library item.
    EXPECT_TRUE(store.loadReplacements().isEmpty());
    EXPECT_EQ(store.loadLibraryItems().size(), 1);
}

TEST_F(ConfigurationStoreBackup, SafetyBackupsInOneSecondNeverReplaceEachOther)
{
    fillLiveConfiguration();
    const ConfigurationBackup backup(store);
    const QString first = backup.createSafetyBackup();
    // Changes the live list between the backups, so that a second one written over the first would
    // be noticed by its content.
    folder.writeFile(QStringLiteral("support/replacements.json"), "[]");
    const QString second = backup.createSafetyBackup();
    const QString third = backup.createSafetyBackup();

    EXPECT_EQ(QSet<QString>({first, second, third}).size(), 3);
    EXPECT_EQ(backups().size(), 3);
    // The first backup still holds the original records. Its path is made relative because
    // readFile takes paths below the temporary folder.
    EXPECT_NE(folder.readFile(QDir(folder.path()).relativeFilePath(first) + QStringLiteral("/replacements.json")),
              QByteArray("[]"));
    const QString firstName = QFileInfo(first).fileName();
    const QString secondName = QFileInfo(second).fileName();
    // The first 20 characters are "auto-", eight digits for the date, a dash and six for the time.
    // If the clock moved on between the two calls, the names differ by themselves and no "-2" is
    // expected.
    if (firstName.left(20) == secondName.left(20)) {
        EXPECT_EQ(secondName, firstName.left(20) + QStringLiteral("-2.sorvellabackup"));
    }
}

TEST_F(ConfigurationStoreBackup, RestoringFromTheLiveFolderOrWhatItReplacesIsRefused)
{
    fillLiveConfiguration();
    // Both nested packages have a valid records file, so the refusal can come only from where they
    // lie: a restore replaces these folders and would delete its own source.
    folder.writeFile(QStringLiteral("support/Icons/nested.sorvellabackup/replacements.json"), "[]");
    folder.writeFile(QStringLiteral("support/LibraryIcons/nested.sorvellabackup/replacements.json"), "[]");
    QFile::link(supportPath(), folder.filePath(QStringLiteral("alias")));
    const QStringList before = treeOf(supportPath());

    // Packages in the backups folder are not among the refused sources, as a restore leaves that
    // folder in place.
    for (const QString &source : {supportPath(), folder.filePath(QStringLiteral("alias")),
                                  supportPath() + QStringLiteral("/Icons/nested.sorvellabackup"),
                                  supportPath() + QStringLiteral("/LibraryIcons/nested.sorvellabackup")}) {
        EXPECT_EQ(errorCodeOf([&] { store.restoreBackup(source); }),
                  ConfigurationStoreError::Code::backupSourceInSupportFolder)
            << source.toStdString();
    }
    EXPECT_EQ(treeOf(supportPath()), before);
}

TEST_F(ConfigurationStoreBackup, APackageWhoseFoldersHoldTheLiveFolderIsRefused)
{
    // The reverse nesting: here the live folder lies inside the package, within one of the two
    // folders a restore copies from.
    for (const QString &holder : {QStringLiteral("Icons"), QStringLiteral("LibraryIcons")}) {
        const QString package = folder.makeFolder(holder + QStringLiteral("-holder.sorvellabackup"));
        folder.writeFile(QFileInfo(package).fileName() + QStringLiteral("/replacements.json"), "[]");
        // A separate store whose support folder is "live" below the package's Icons or
        // LibraryIcons folder.
        ConfigurationStore nested(package + QLatin1Char('/') + holder + QStringLiteral("/live"), resourcesPath(),
                                  workPath());
        // Gives the nested store a record and an icon, so there is live data that a restore could
        // damage.
        nested.saveReplacement(replacement(QStringLiteral("com.kept")));
        nested.copyIconIntoStore(folder.writeFile(QStringLiteral("in/kept.png"), pngBytes(Qt::red)),
                                 QStringLiteral("com.kept"));
        const QStringList before = treeOf(package);

        EXPECT_EQ(errorCodeOf([&] { nested.restoreBackup(package); }),
                  ConfigurationStoreError::Code::backupSourceInSupportFolder)
            << holder.toStdString();
        // The listing takes in the live folder as well, so it would also show an automatic backup
        // made before the refusal.
        EXPECT_EQ(treeOf(package), before) << holder.toStdString();
    }
}

TEST_F(ConfigurationStoreBackup, ARestoredBackupNeverBringsInLinksOrSpecialFiles)
{
    folder.writeFile(QStringLiteral("private/secret.txt"), "private");
    folder.writeFile(QStringLiteral("private/list.json"), "[]");
    const QString package = folder.makeFolder(QStringLiteral("hostile.sorvellabackup"));
    folder.writeFile(QStringLiteral("hostile.sorvellabackup/replacements.json"), "[]");
    // The one regular file among the icons; it must arrive while the entries around it are left
    // out.
    folder.writeFile(QStringLiteral("hostile.sorvellabackup/Icons/real.png"), pngBytes(Qt::red));
    // Three kinds of link among the icons: to a file, to a folder and to nothing.
    QFile::link(folder.filePath(QStringLiteral("private/secret.txt")), package + QStringLiteral("/Icons/file-link.png"));
    QFile::link(folder.filePath(QStringLiteral("private")), package + QStringLiteral("/Icons/folder-link"));
    QFile::link(folder.filePath(QStringLiteral("private/gone")), package + QStringLiteral("/Icons/broken-link"));
    // Opening a pipe for reading waits for a writer, so a restore that tried to copy it could
    // hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(package + QStringLiteral("/Icons/pipe")).constData(), 0600), 0);
    // Here the library folder and its manifest are links themselves, not just entries within a
    // folder. Following them would copy the contents of "private" into the store.
    QFile::link(folder.filePath(QStringLiteral("private")), package + QStringLiteral("/LibraryIcons"));
    QFile::link(folder.filePath(QStringLiteral("private/list.json")), package + QStringLiteral("/library-icons.json"));

    store.restoreBackup(package);

    EXPECT_EQ(treeOf(store.iconsDirectory()), QStringList({QStringLiteral("real.png")}));
    EXPECT_TRUE(QFileInfo(store.libraryDirectory()).isDir());
    // The restore makes a real, empty folder in place of the linked one.
    EXPECT_FALSE(QFileInfo(store.libraryDirectory()).isSymLink());
    EXPECT_TRUE(entriesOf(store.libraryDirectory()).isEmpty());
    EXPECT_FALSE(exists(store.libraryManifestURL()));
    // Looks through the whole support folder, the automatic backup included; treeOf marks a link
    // with a closing "@".
    for (const QString &entry : treeOf(supportPath()))
        EXPECT_FALSE(entry.endsWith(QLatin1Char('@'))) << entry.toStdString();
    // The file behind the links keeps its content: leaving a link out must not touch what it
    // points to.
    EXPECT_EQ(folder.readFile(QStringLiteral("private/secret.txt")), QByteArray("private"));
}

TEST_F(ConfigurationStoreBackup, HostileFileNamesInARestoredBackupCountAsMissing)
{
    folder.writeFile(QStringLiteral("victim.png"), "keep");
    // From support/LibraryIcons this name climbs two folders and lands on victim.png in the
    // temporary folder, a file outside the store that does exist.
    IconLibraryItem hostileItem = libraryItem(QStringLiteral("evil"), QStringLiteral("../../victim.png"));
    folder.writeFile(QStringLiteral("b.sorvellabackup/replacements.json"),
                     encodeJson(QJsonArray({toJson(replacement(QStringLiteral("com.a"), QStringLiteral("../../../victim.png")))})));
    folder.writeFile(QStringLiteral("b.sorvellabackup/library-icons.json"),
                     encodeJson(listToJson(QList<IconLibraryItem>({hostileItem}))));

    store.restoreBackup(folder.filePath(QStringLiteral("b.sorvellabackup")));

    const IconReplacement record = store.loadReplacements().value(QStringLiteral("com.a"));
    // The record itself is restored with its name unchanged. The name is judged when it is turned
    // into a path, and an empty path means that there is no such file.
    EXPECT_TRUE(store.storedIconURL(*record.iconFileName).isEmpty());
    const IconLibraryItem item = store.loadLibraryItems().first();
    EXPECT_TRUE(store.libraryIconURL(item.fileName).isEmpty());
    // Exporting the item fails as it would for a lost file, so the outside file is not copied out
    // under a library item's name.
    EXPECT_EQ(errorCodeOf([&] { store.exportLibraryItem(item, folder.filePath(QStringLiteral("out.png"))); }),
              ConfigurationStoreError::Code::libraryFileMissing);
    // Deleting has to go through the same check of the name, or it would remove victim.png.
    store.deleteLibraryItem(item);
    EXPECT_EQ(folder.readFile(QStringLiteral("victim.png")), QByteArray("keep"));
}

/*
 * Drives the import and export of theme packages and configuration backups through the application
 * state, with scripted panels standing in for the file dialogs and a recording object for the file
 * manager. A typical test queues a panel answer, calls the operation, then compares the panel
 * request, the message, the newest log entry and the files on disk. Refused operations must leave
 * the configuration untouched, which is checked by reading it back or by comparing digests of its
 * files. A backup import only starts a scan, so the list may lag behind the disk until events are
 * processed and the scan has ended.
 */
#include "services/ConfigurationStoreError.h"
#include "services/ThemePackageStore.h"
#include "services/ThemePackageStoreError.h"
#include "state/AppState.h"

#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString chrome = u"com.google.Chrome"_s;
using Kind = ScriptedPanels::Kind;
using Request = ScriptedPanels::Request;

// The expected texts come from the error types themselves, so the tests check which error was
// reported. A few literal comparisons in the tests pin the wording.
QString description(ConfigurationStoreError::Code code)
{
    return ConfigurationStoreError::description(code);
}

QString description(ThemePackageStoreError::Code code)
{
    return ThemePackageStoreError(code).description();
}

// Builds a list entry only; no image is written for it. The id is new on each call, while the date
// is fixed and in UTC, so it does not depend on the local time zone.
IconLibraryItem libraryItem(const QString &displayName, const QString &fileName)
{
    IconLibraryItem item;
    item.id = QUuid::createUuid();
    item.displayName = displayName;
    item.originalFileName = fileName;
    item.fileName = fileName;
    item.importedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 0), Qt::UTC);
    return item;
}

class PackagesAndBackupsTest : public StateFixture
{
protected:
    // A new store for each call, built on whatever support folder is set at that moment, so it
    // does not share an object with the state under test.
    ThemePackageStore themeStore() const { return ThemePackageStore(supportDirectory, resourcesDirectory); }

    // Installs through the store directly, without the panel and the confirmation, so the state
    // has no message or log entry from it when the test proper begins.
    IconTheme installedTheme(const QString &id, const QString &name)
    {
        return themeStore().importThemePackage(themePackage(u"packages/"_s + id, id, name, {{chrome, u"Chrome"_s}}));
    }

    // Gives folder names without their path. When no backup has been written and the folder does
    // not exist, the list is simply empty.
    QStringList automaticBackups() const
    {
        return QDir(store().backupsDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Lets the task a backup import started run its scan to the end.
    void runStartedTasks()
    {
        // The import only queues its task, and isScanning() is still false until events are
        // processed. Waiting for the scan first could therefore return before it had begun.
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitUntilScanFinished(state()));
    }

    // Every entry of the support folder but the log, each file with a digest of its bytes.
    QStringList configurationFiles() const
    {
        QStringList entries;
        // Hidden and system entries count as well, so a temporary file left by a refused import
        // would show up.
        QDirIterator it(supportDirectory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            const QString name = QDir(supportDirectory).relativeFilePath(info.filePath());
            // A refused import adds an entry to the log, so with this file included no two
            // snapshots around it could be equal.
            if (name == u"operation-log.json"_s)
                continue;
            const QByteArray digest = QCryptographicHash::hash(bytesOf(info.filePath()), QCryptographicHash::Sha256);
            // A file reads as its relative name, a space and the hex digest, a folder as its name
            // with a slash. An emptied or added folder is thus noticed just like a changed byte.
            entries.append(info.isFile() ? name + u' ' + QString::fromLatin1(digest.toHex()) : name + u'/');
        }
        // The iterator promises no order, and the snapshots are compared as lists.
        entries.sort();
        return entries;
    }

    // Expects the whole log to be empty, so it only fits where the test has not yet run an
    // operation that logs.
    void expectNothingReportedOrLogged()
    {
        EXPECT_FALSE(state().successMessage());
        EXPECT_FALSE(state().lastErrorMessage());
        EXPECT_TRUE(state().operationLog().isEmpty());
    }
};

TEST_F(PackagesAndBackupsTest, ChoosingAFolderThatIsNoPackageReportsAndLogsTheStoreError)
{
    panels.answer(temp.makeFolder(u"not-a-package"_s));
    state().importThemePackage();
    const QString text = description(ThemePackageStoreError::Code::invalidManifest);
    // The literal pins the wording that the line above takes from the code under test.
    EXPECT_EQ(text, u"主题包无效。请确认目录内包含正确的 manifest.json。"_s);
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::importTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(state().pendingThemeImport());
}

TEST_F(PackagesAndBackupsTest, ImportedPackageWaitsForConfirmationThenIsInstalled)
{
    const QString package = themePackage(u"chosen"_s, u"green-theme"_s, u"Green"_s, {{chrome, u"Chrome"_s}});
    panels.answer(package);
    state().importThemePackage();
    EXPECT_EQ(panels.requests().last(),
              (Request{Kind::openFolder, u"选择包含 manifest.json 的 .icontheme 主题包目录"_s, {}}));
    ASSERT_TRUE(state().pendingThemeImport());
    EXPECT_EQ(state().pendingThemeImport()->sourceDirectory, package);
    // Choosing a package only reads it: until the confirmation nothing is in the themes folder,
    // and there is no message and no log entry.
    EXPECT_FALSE(QFileInfo::exists(state().themesFolderPath() + u"/green-theme.icontheme"_s));
    expectNothingReportedOrLogged();

    state().confirmThemeImport(*state().pendingThemeImport());
    const QString text = u"已导入主题：Green。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::importTheme, OperationLogResult::success, text);
    EXPECT_FALSE(state().pendingThemeImport());
    EXPECT_TRUE(QFileInfo::exists(state().themesFolderPath() + u"/green-theme.icontheme/manifest.json"_s));
    QStringList ids;
    for (const IconTheme &theme : state().themes())
        ids.append(theme.id);
    // The built-in themes keep their order and the installed one follows them, which is why last()
    // finds it below.
    EXPECT_EQ(ids, (QStringList{u"glass-minimal"_s, u"black-mono"_s, u"color-round"_s, u"green-theme"_s}));

    // The same id again replaces the installed package; the text names it as installed.
    panels.answer(themePackage(u"chosen-again"_s, u"green-theme"_s, u"Green 2"_s, {{chrome, u"Chrome"_s}}));
    state().importThemePackage();
    ASSERT_TRUE(state().pendingThemeImport());
    state().confirmThemeImport(*state().pendingThemeImport());
    EXPECT_EQ(state().successMessage(), u"已导入主题：Green 2。"_s);
    // Still the three built-in themes and one installed: an import with a known id replaces and
    // does not add a fifth.
    EXPECT_EQ(state().themes().size(), 4);
    EXPECT_EQ(state().themes().last().name, u"Green 2"_s);
}

TEST_F(PackagesAndBackupsTest, ConfirmingWithoutAUsablePackageFolderClearsThePendingTheme)
{
    // A built-in theme has no source folder, so the confirmation stops before it reaches the
    // store. That gives a message but no log entry, unlike the vanished folder further down, which
    // the store refuses and the log records.
    IconTheme builtIn = IconTheme::samples().first();
    state().setPendingThemeImport(builtIn);
    state().confirmThemeImport(builtIn);
    EXPECT_EQ(state().lastErrorMessage(), u"无法找到待导入的主题包目录。"_s);
    EXPECT_FALSE(state().pendingThemeImport());
    EXPECT_TRUE(state().operationLog().isEmpty());

    // A chosen folder that went away before the confirmation.
    const QString package = themePackage(u"chosen"_s, u"green-theme"_s, u"Green"_s, {{chrome, u"Chrome"_s}});
    panels.answer(package);
    state().importThemePackage();
    ASSERT_TRUE(state().pendingThemeImport());
    // The pending theme still names this folder, so the failure can only come up when the
    // confirmation reads the package again.
    QDir(package).removeRecursively();
    state().confirmThemeImport(*state().pendingThemeImport());
    const QString text = description(ThemePackageStoreError::Code::invalidManifest);
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::importTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(state().pendingThemeImport());

    // The error of the earlier attempt is still set here; cancelling has only to drop the pending
    // theme.
    state().setPendingThemeImport(builtIn);
    state().cancelThemeImport();
    EXPECT_FALSE(state().pendingThemeImport());
    // The one entry belongs to the vanished folder. Neither the refused built-in theme nor the
    // cancelling added another.
    EXPECT_EQ(state().operationLog().size(), 1);
}

TEST_F(PackagesAndBackupsTest, ExportingABuiltInThemeAndTheExamplePackage)
{
    const QString target = temp.filePath(u"out/glass-minimal.icontheme"_s);
    panels.answer(target);
    state().exportTheme(IconTheme::samples().first());
    // The panel suggests the theme's id with the package suffix as a name, while the message below
    // names the folder that was really chosen, without its path.
    EXPECT_EQ(panels.requests().last(),
              (Request{Kind::saveLocation, u"选择主题包导出位置"_s, u"glass-minimal.icontheme"_s}));
    const QString text = u"已导出主题包：glass-minimal.icontheme。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::exportTheme, OperationLogResult::success, text);
    EXPECT_TRUE(QFileInfo::exists(target + u"/manifest.json"_s));

    const QString example = temp.filePath(u"out/example-theme.icontheme"_s);
    panels.answer(example);
    state().exportExampleThemePackage();
    EXPECT_EQ(panels.requests().last(),
              (Request{Kind::saveLocation, u"导出一个可编辑的主题包示例"_s, u"example-theme.icontheme"_s}));
    const QString exampleText = u"已导出示例主题包。编辑 manifest.json 和 icons 目录后即可导入。"_s;
    EXPECT_EQ(state().successMessage(), exampleText);
    expectNewestLog(state(), OperationLogAction::exportTheme, OperationLogResult::success, exampleText);
    EXPECT_TRUE(QFileInfo::exists(example + u"/manifest.json"_s));
    // The example is meant to be edited, so the icons folder named in the message has to be there
    // beside the manifest.
    EXPECT_TRUE(QFileInfo(example + u"/icons"_s).isDir());
}

TEST_F(PackagesAndBackupsTest, ThemeExportThatWouldDestroyItsOwnSourceIsRefused)
{
    const IconTheme installed = installedTheme(u"green-theme"_s, u"Green"_s);
    ASSERT_TRUE(installed.sourceDirectory);
    const QString text = description(ThemePackageStoreError::Code::exportTargetOverlapsSource);
    // Three ways to overlap: the package itself, the folder that holds it, and a folder inside it.
    // Writing to the first two could replace the source before it was read, and the third would
    // copy the package into itself.
    for (const QString &target : {*installed.sourceDirectory, themeStore().installedThemesDirectory(),
                                  *installed.sourceDirectory + u"/icons/inner.icontheme"_s}) {
        SCOPED_TRACE(target.toStdString());
        // Each round expects the same text, so without the reset a round that reported nothing
        // would pass on the one before.
        state().setLastErrorMessage(std::nullopt);
        panels.answer(target);
        state().exportTheme(installed);
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::exportTheme, OperationLogResult::failure, text);
        // The manifest shows that the source survived, and the count that no second package
        // appeared among the installed themes.
        EXPECT_TRUE(QFileInfo::exists(*installed.sourceDirectory + u"/manifest.json"_s));
        EXPECT_EQ(themeStore().loadInstalledThemes().size(), 1);
    }
}

TEST_F(PackagesAndBackupsTest, RevealingAThemeShowsOnlyAPackageFolder)
{
    state().revealThemePackage(IconTheme::samples().first());
    EXPECT_EQ(state().lastErrorMessage(), u"内置主题没有独立的主题包目录。你可以先导出为 .icontheme 后再编辑。"_s);
    // With no folder to show, the file manager must not be asked at all.
    EXPECT_TRUE(revealer->revealed.isEmpty());

    // The check for silence after the next call also looks at the error message, so the one from
    // the built-in theme has to go first.
    state().setLastErrorMessage(std::nullopt);
    const IconTheme installed = installedTheme(u"green-theme"_s, u"Green"_s);
    state().revealThemePackage(installed);
    EXPECT_EQ(revealer->revealed, QStringList{*installed.sourceDirectory});
    expectNothingReportedOrLogged();

    // The refusal's own text is appended to the message, so the user sees the reason the desktop
    // gave. Showing a folder is not logged, even when it fails.
    revealer->refusal = u"没有可用的文件管理器（no bus）。"_s;
    state().revealThemePackage(installed);
    EXPECT_EQ(state().lastErrorMessage(), u"无法在 Finder 中显示主题包目录：没有可用的文件管理器（no bus）。"_s);
    EXPECT_TRUE(state().operationLog().isEmpty());
}

// Ties an operation that opens a folder to the path it should show and to the start of its error
// text. The path is a function because it depends on the state, which exists only once a test
// runs.
struct FolderCase
{
    const char *name;
    void (AppState::*open)();
    std::function<QString(const AppState &)> folder;
    QString phrase;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FolderCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class OpenFolderTest : public PackagesAndBackupsTest, public ::testing::WithParamInterface<FolderCase>
{
};

TEST_P(OpenFolderTest, CreatesAndShowsTheFolderOrReportsWhyNot)
{
    const FolderCase c = GetParam();
    // Asking for the path first lets the checks compare what was shown with what the state itself
    // names as that folder.
    const QString folder = c.folder(state());
    (state().*c.open)();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(revealer->revealed, QStringList{folder});
    expectNothingReportedOrLogged();

    // A file in the folder's place.
    QDir(folder).removeRecursively();
    // The file that blocks the folder can only be created when the parent folder exists.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile occupant(folder);
    ASSERT_TRUE(occupant.open(QIODevice::WriteOnly));
    occupant.close();
    (state().*c.open)();
    ASSERT_TRUE(state().lastErrorMessage());
    EXPECT_TRUE(state().lastErrorMessage()->startsWith(c.phrase)) << state().lastErrorMessage()->toStdString();
    // A longer text than the phrase means that a reason follows it. The reason itself comes from
    // the system and is not pinned.
    EXPECT_GT(state().lastErrorMessage()->size(), c.phrase.size());
    // Still the one request from the first call: when the folder cannot be made, the file manager
    // is not asked.
    EXPECT_EQ(revealer->revealed.size(), 1);
    EXPECT_TRUE(state().operationLog().isEmpty());

    // A desktop that does not take the request.
    QFile::remove(folder);
    state().setLastErrorMessage(std::nullopt);
    revealer->refusal = u"没有可用的文件管理器（no bus）。"_s;
    (state().*c.open)();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The folder was created again and the request was made, so it is recorded although the
    // desktop refused it. Only the last step failed, and the error is exactly the phrase with the
    // refusal.
    EXPECT_EQ(revealer->revealed.size(), 2);
    EXPECT_EQ(state().lastErrorMessage(), c.phrase + *revealer->refusal);
    EXPECT_TRUE(state().operationLog().isEmpty());
}

// Each folder becomes a test of its own, named by its label. GoogleTest wants such names to be
// unique and made of letters, digits or underscores, which a new case must keep to.
INSTANTIATE_TEST_SUITE_P(
    Folders, OpenFolderTest,
    ::testing::Values(
        FolderCase{"configuration", &AppState::openConfigurationFolder,
                   [](const AppState &s) { return s.configurationFolderPath(); }, u"无法打开配置目录："_s},
        FolderCase{"themes", &AppState::openThemesFolder, [](const AppState &s) { return s.themesFolderPath(); },
                   u"无法打开主题目录："_s},
        FolderCase{"library", &AppState::openLibraryFolder, [](const AppState &s) { return s.libraryFolderPath(); },
                   u"无法打开图标库目录："_s},
        FolderCase{"backups", &AppState::openBackupsFolder, [](const AppState &s) { return s.backupsFolderPath(); },
                   u"无法打开备份目录："_s}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

TEST_F(PackagesAndBackupsTest, BackupRoundTripRestoresRecordsCopiesAndLibraryThenRescans)
{
    const QString path = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    IconReplacement saved = record(chrome, path);
    // The copy comes first because the name it was stored under goes into the record; saved in the
    // other order, the record would name no file.
    saved.iconFileName = ConfigurationStore(store()).copyIconIntoStore(png(u"blue.png"_s, Qt::blue), chrome);
    ConfigurationStore(store()).saveReplacement(saved);
    const IconLibraryItem item = ConfigurationStore(store()).importLibraryIcon(png(u"green.png"_s, Qt::green));
    scan();

    // The backup lies outside the support folder, so the removals below do not touch it.
    const QString backup = temp.filePath(u"out/Sorvella Backup.sorvellabackup"_s);
    panels.answer(backup);
    state().exportConfigurationBackup();
    EXPECT_EQ(panels.requests().last(),
              (Request{Kind::saveLocation, u"导出当前替换记录和本地图标缓存"_s, u"Sorvella Backup.sorvellabackup"_s}));
    const QString exported = u"已导出配置备份：Sorvella Backup.sorvellabackup。"_s;
    EXPECT_EQ(state().successMessage(), exported);
    expectNewestLog(state(), OperationLogAction::exportBackup, OperationLogResult::success, exported);

    // Everything goes away, and the list shows it.
    ConfigurationStore(store()).removeReplacement(chrome);
    ConfigurationStore(store()).deleteLibraryItem(item);
    QDir(store().iconsDirectory()).removeRecursively();
    scan();
    // Makes sure the list has really lost the record, or its return at the end would prove
    // nothing.
    ASSERT_FALSE(listed(chrome)->replacement);

    panels.answer(backup);
    state().importConfigurationBackup();
    EXPECT_EQ(panels.requests().last(),
              (Request{Kind::openFolder, u"选择包含 replacements.json 的 .sorvellabackup 备份目录"_s, {}}));
    const QString imported = u"已导入配置备份。导入前的配置已自动备份。"_s;
    EXPECT_EQ(state().successMessage(), imported);
    expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::success, imported);
    EXPECT_EQ(automaticBackups().size(), 1);
    EXPECT_TRUE(automaticBackups().first().startsWith(u"auto-"_s));
    // The files are back, and the list follows once the started scan has run.
    EXPECT_EQ(storedRecord(chrome), saved);
    EXPECT_EQ(storedIconFiles(), QStringList{*saved.iconFileName});
    EXPECT_FALSE(state().isScanning());
    EXPECT_FALSE(listed(chrome)->replacement);
    EXPECT_TRUE(state().libraryItems().isEmpty());

    runStartedTasks();
    ASSERT_TRUE(listed(chrome)->replacement);
    EXPECT_EQ(*listed(chrome)->replacement, saved);
    ASSERT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(state().libraryItems().first().id, item.id);
    // The scan that follows the import must not wipe the import's message or push another entry
    // above it in the log.
    EXPECT_EQ(state().successMessage(), imported);
    expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::success, imported);
}

TEST_F(PackagesAndBackupsTest, BackupImportsRefusedBeforeAnyChangeNeitherBackUpNorRescan)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    ConfigurationStore(store()).saveReplacement(record(chrome, listed(chrome)->path));
    // An empty folder lacks the records file. The support folder does hold one, so it would look
    // like a package and has to be refused for where it lies.
    const QList<std::pair<QString, ConfigurationStoreError::Code>> cases{
        {temp.makeFolder(u"empty.sorvellabackup"_s), ConfigurationStoreError::Code::invalidBackup},
        {supportDirectory, ConfigurationStoreError::Code::backupSourceInSupportFolder},
    };
    for (const auto &[source, code] : cases) {
        SCOPED_TRACE(source.toStdString());
        panels.answer(source);
        state().importConfigurationBackup();
        const QString text = u"导入配置备份失败："_s + description(code);
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::failure, text);
        EXPECT_TRUE(automaticBackups().isEmpty());
        // Gives a wrongly queued scan the chance to start; without this the next check would pass
        // even if one were waiting.
        QCoreApplication::processEvents();
        EXPECT_FALSE(state().isScanning());
        EXPECT_EQ(state().lastErrorMessage(), text);
        EXPECT_TRUE(storedRecord(chrome));
    }
    // Pins the full text as the user reads it, prefix and reason together.
    EXPECT_EQ(u"导入配置备份失败：备份包无效。请确认目录内包含 replacements.json。"_s,
              u"导入配置备份失败："_s + description(ConfigurationStoreError::Code::invalidBackup));
}

TEST_F(PackagesAndBackupsTest, ABrokenBackupIsRefusedBeforeAnythingIsWritten)
{
    const QString path = app(u"Applications/Chrome.app"_s, chrome);
    IconReplacement saved = record(chrome, path);
    saved.iconFileName = ConfigurationStore(store()).copyIconIntoStore(png(u"blue.png"_s, Qt::blue), chrome);
    ConfigurationStore(store()).saveReplacement(saved);
    ConfigurationStore(store()).importLibraryIcon(png(u"green.png"_s, Qt::green));
    scan();
    // Taken when the live configuration holds a record, a stored copy and a library image, so
    // damage to any of them changes the snapshot.
    const QStringList before = configurationFiles();
    // The space before the digest makes the filter match the records file as an entry of its own.
    // It proves that the snapshot really covers that file.
    ASSERT_EQ(before.filter(u"replacements.json "_s).size(), 1);

    IconReplacement withCopy = record(chrome, path);
    withCopy.iconFileName = u"com.google.Chrome-0123456789ab.png"_s;
    // These are the contents of a sound package. Each case below spoils one of them, so the error
    // can only come from that file.
    const QByteArray records = encodeJson(QJsonArray{toJson(withCopy)});
    const QByteArray library = encodeJson(QJsonArray{toJson(libraryItem(u"绿"_s, u"library-0123456789ab.png"_s))});
    const QByteArray info = R"({"app": "Sorvella", "createdAt": "2026-03-01T09:30:00Z", "formatVersion": "1"})";
    using Code = ConfigurationStoreError::Code;
    const struct
    {
        const char *label;
        QMap<QString, QByteArray> changed; // over the package's sound files; an empty content removes the file
        ConfigurationStoreError error;
    } cases[] = {
        {"invalid JSON", {{u"replacements.json"_s, records.left(records.size() / 2)}},
         ConfigurationStoreError(Code::damagedBackupFile, u"replacements.json"_s)},
        {"an object where the list belongs", {{u"replacements.json"_s, encodeJson(toJson(withCopy))}},
         ConfigurationStoreError(Code::damagedBackupFile, u"replacements.json"_s)},
        {"a record missing a required key", {{u"replacements.json"_s, R"([{"bundleIdentifier": "com.a"}])"}},
         ConfigurationStoreError(Code::damagedBackupFile, u"replacements.json"_s)},
        {"a broken library list", {{u"library-icons.json"_s, "[{"}},
         ConfigurationStoreError(Code::damagedBackupFile, u"library-icons.json"_s)},
        {"broken backup information", {{u"backup-info.json"_s, R"({"app": "Sorvella"})"}},
         ConfigurationStoreError(Code::damagedBackupFile, u"backup-info.json"_s)},
    };
    // The five cases range from text that is no JSON to JSON of the wrong shape, and each must
    // name the file at fault.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString package = temp.filePath(u"broken.sorvellabackup"_s);
        // The rounds use the same folder, so the files of the case before are removed first.
        QDir(package).removeRecursively();
        QMap<QString, QByteArray> files{{u"replacements.json"_s, records},
                                        {u"library-icons.json"_s, library},
                                        {u"backup-info.json"_s, info},
                                        {u"Icons/com.google.Chrome-0123456789ab.png"_s, bytesOf(png(u"blue.png"_s, Qt::blue))},
                                        {u"LibraryIcons/library-0123456789ab.png"_s, bytesOf(png(u"green.png"_s, Qt::green))}};
        // Entries with a known key replace the sound ones. For the broken library list only
        // library-icons.json becomes "[{", while the other four files stay sound.
        files.insert(c.changed);
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            if (!file.value().isEmpty())
                temp.writeFile(u"broken.sorvellabackup/"_s + file.key(), file.value());
        }

        panels.answer(package);
        state().importConfigurationBackup();

        const QString text = u"导入配置备份失败："_s + c.error.description();
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::failure, text);
        // The live records are read by the same program, but here their bytes are compared, so
        // even a rewrite with an equal meaning but other bytes would be noticed.
        EXPECT_EQ(configurationFiles(), before);
        EXPECT_TRUE(automaticBackups().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_FALSE(state().isScanning());
    }
    EXPECT_EQ(ConfigurationStoreError(Code::damagedBackupFile, u"replacements.json"_s).description(),
              u"备份包中的 replacements.json 无法读取或格式不正确。"_s);
}

// A copy that is gone, or a name that leads elsewhere, is a state the program
// shows ("图标文件缺失", the card's warning), not a damaged backup.
TEST_F(PackagesAndBackupsTest, EveryBackupTheProgramWroteImportsWithWhatItLacks)
{
    const QStringList identifiers{chrome, u"com.tinyspeck.slackmacgap"_s, u"com.spotify.client"_s};
    // Where a name "../../outside.png" would lead from the live and from the package's folders.
    const QStringList outsideFiles{temp.writeFile(u"outside.png"_s, "outside"),
                                   temp.writeFile(u"out/outside.png"_s, "outside")};
    const struct
    {
        const char *label;
        // Damages the live configuration before it is exported. It gets the records in the order
        // of the identifiers and the library items in the order they were loaded, and the indexes
        // in the cases rely on that.
        std::function<void(ConfigurationStore &, const QList<IconReplacement> &, const QList<IconLibraryItem> &)> change;
        QString copyMissingFor;        // the application whose record then shows the missing icon file
        qsizetype unreadableLibraryItem; // index of the item whose card shows its warning, or -1
    } cases[] = {
        {"one of three stored copies deleted by hand",
         [](ConfigurationStore &live, const QList<IconReplacement> &records, const QList<IconLibraryItem> &) {
             // Inside a lambda a failed ASSERT leaves only the lambda; the round itself goes on.
             ASSERT_TRUE(QFile::remove(live.storedIconURL(*records.at(1).iconFileName)));
         },
         identifiers.at(1), -1},
        {"a library file deleted by hand",
         [](ConfigurationStore &live, const QList<IconReplacement> &, const QList<IconLibraryItem> &items) {
             ASSERT_TRUE(QFile::remove(live.libraryIconURL(items.at(0).fileName)));
         },
         QString(), 0},
        {"a record and a library item naming a file outside their folders",
         [](ConfigurationStore &live, const QList<IconReplacement> &records, const QList<IconLibraryItem> &items) {
             IconReplacement outside = records.at(2);
             outside.iconFileName = u"../../outside.png"_s;
             live.saveReplacement(outside);
             QList<IconLibraryItem> named = items;
             named[1].fileName = u"../../outside.png"_s;
             // The library list is written straight to its file, which puts the foreign name there
             // just as a hand-edited list would have it.
             QFile list(live.libraryManifestURL());
             ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
             list.write(encodeJson(listToJson(named)));
         },
         identifiers.at(2), 1},
    };
    // The bundles are made once, as the cases only damage the support folder, which each round
    // builds anew.
    QStringList paths;
    for (const QString &identifier : identifiers)
        paths.append(app(u"Applications/"_s + identifier + u".app"_s, identifier));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QDir(supportDirectory).removeRecursively();
        QList<IconReplacement> records;
        for (qsizetype index = 0; index < identifiers.size(); ++index) {
            const QString &identifier = identifiers.at(index);
            IconReplacement saved = record(identifier, paths.at(index));
            saved.iconFileName = store().copyIconIntoStore(png(u"in/"_s + identifier + u".png"_s, Qt::blue), identifier);
            store().saveReplacement(saved);
            records.append(saved);
        }
        store().importLibraryIcon(png(u"in/green.png"_s, Qt::green));
        store().importLibraryIcon(png(u"in/yellow.png"_s, Qt::yellow));
        ConfigurationStore live = store();
        QList<IconLibraryItem> items = live.loadLibraryItems();
        c.change(live, records, items);
        // Read back after the damage, so the expected values include it: the import has to restore
        // what the export saw, not what the round started with.
        const QMap<QString, IconReplacement> exportedRecords = store().loadReplacements();
        items = store().loadLibraryItems();

        const QString backup = temp.filePath(u"out/Sorvella Backup.sorvellabackup"_s);
        panels.answer(backup);
        state().exportConfigurationBackup();
        ASSERT_EQ(state().successMessage(), u"已导出配置备份：Sorvella Backup.sorvellabackup。"_s);

        // Everything goes and the package brings it back; imported a second time,
        // the automatic backup written before it holds the same and brings it back too.
        for (const QString &identifier : identifiers)
            store().removeReplacement(identifier);
        // Only the record entries and the library list are removed here; the remaining image files
        // stay in place.
        QFile::remove(store().libraryManifestURL());
        QString source = backup;
        // Round 0 imports the backup over the emptied configuration, and its automatic backup
        // holds that emptied state. Round 1 imports the same backup again, so the automatic backup
        // it writes holds the restored state. Round 2 imports that one and must end with the same
        // records and items.
        for (int round = 0; round < 3; ++round) {
            const QStringList automaticBefore = automaticBackups();
            panels.answer(source);
            state().importConfigurationBackup();
            const QString imported = u"已导入配置备份。导入前的配置已自动备份。"_s;
            ASSERT_EQ(state().successMessage(), imported) << state().lastErrorMessage().value_or(QString()).toStdString();
            expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::success, imported);
            runStartedTasks();
            EXPECT_EQ(store().loadReplacements(), exportedRecords) << round;
            EXPECT_EQ(state().libraryItems(), items) << round;
            QStringList written = automaticBackups();
            // What remains are the names this round added, and there must be exactly one, since it
            // may become the next source.
            written.removeIf([&](const QString &name) { return automaticBefore.contains(name); });
            ASSERT_EQ(written.size(), 1);
            // The second import's automatic backup holds what the first brought in.
            source = round == 0 ? backup : store().backupsDirectory() + u'/' + written.first();
            // The next round expects the same text, so it must not find this one.
            state().setSuccessMessage(std::nullopt);
        }

        for (const QString &identifier : identifiers)
            EXPECT_EQ(listed(identifier)->replacement, exportedRecords.value(identifier)) << identifier.toStdString();
        // The candidates show how the program sees the records after the last import: a record
        // without its file is offered as missing, and the sound ones are not offered.
        QStringList missingCopies;
        for (const ReapplyCandidate &candidate : state().reapplyCandidates()) {
            EXPECT_EQ(title(candidate.reason), u"图标文件缺失"_s);
            missingCopies.append(candidate.app.bundleIdentifier);
        }
        EXPECT_EQ(missingCopies, c.copyMissingFor.isEmpty() ? QStringList() : QStringList{c.copyMissingFor});
        // Only the damaged item may fail to load. With -1 no index matches, so each image has to
        // be readable.
        for (qsizetype index = 0; index < items.size(); ++index)
            EXPECT_EQ(state().libraryImage(items.at(index)).has_value(), index != c.unreadableLibraryItem) << index;
        // The outside files were neither overwritten nor removed by following the foreign name,
        // and the next check shows that no file of that name was brought into the support folder.
        for (const QString &outside : outsideFiles)
            EXPECT_EQ(bytesOf(outside), QByteArray("outside"));
        EXPECT_TRUE(configurationFiles().filter(u"outside"_s).isEmpty());
    }
}

TEST_F(PackagesAndBackupsTest, BackupImportFailingAfterTheAutomaticBackupStillRescans)
{
    // A support folder so deep that a long icon file name no longer fits under
    // it: the restore writes the automatic backup, the records, then fails.
    QString deep = temp.path();
    // Adds folders of up to 200 characters, which keeps each name within the usual limit of 255
    // bytes. From a length of 3780 the last step adds a slash and 100 characters and ends at 3881.
    while (deep.size() < 3880)
        deep += u'/' + QString(std::min<qsizetype>(200, 3880 - deep.size()), u'd');
    supportDirectory = deep + u"/support"_s;
    ASSERT_TRUE(QDir().mkpath(supportDirectory));

    const QString path = app(u"Applications/Chrome.app"_s, chrome);
    scan();
    ASSERT_FALSE(listed(chrome)->replacement);
    const QString backup = temp.makeFolder(u"deep.sorvellabackup"_s);
    IconReplacement inBackup = record(chrome, path);
    // This name has 244 characters. Even directly below the support folder, whose path has at
    // least 3888, it passes the 4096 bytes Linux allows for a path.
    inBackup.iconFileName = QString(240, u'i') + u".png"_s;
    // Only the records and one icon are in the package. That is enough to get past the checks made
    // before anything is written, so the failure comes during the restore.
    temp.writeFile(u"deep.sorvellabackup/replacements.json"_s, encodeJson(QJsonArray{toJson(inBackup)}));
    png(u"deep.sorvellabackup/Icons/"_s + *inBackup.iconFileName, Qt::blue);

    panels.answer(backup);
    state().importConfigurationBackup();

    ASSERT_TRUE(state().lastErrorMessage());
    const QString text = *state().lastErrorMessage();
    EXPECT_TRUE(text.startsWith(u"导入配置备份失败："_s)) << text.toStdString();
    expectNewestLog(state(), OperationLogAction::importBackup, OperationLogResult::failure, text);
    EXPECT_EQ(automaticBackups().size(), 1);
    // The records were written before the icon failed and are not taken back, which is why the
    // list needs a new scan in spite of the error.
    EXPECT_EQ(storedRecord(chrome), inBackup);
    // Here the scan is already running when the call returns, so the test waits for it without
    // processing events first.
    EXPECT_TRUE(state().isScanning());

    ASSERT_TRUE(waitUntilScanFinished(state()));
    // The list now shows the records the failed import left on disk, and the failure is still shown.
    ASSERT_TRUE(listed(chrome)->replacement);
    EXPECT_EQ(*listed(chrome)->replacement, inBackup);
    EXPECT_EQ(state().lastErrorMessage(), text);
}

TEST_F(PackagesAndBackupsTest, BackupExportOverOrIntoTheSupportFolderIsRefused)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    ConfigurationStore(store()).saveReplacement(record(chrome, listed(chrome)->path));
    const QString text = u"导出配置备份失败："_s + description(ConfigurationStoreError::Code::backupTargetOverlapsSupportFolder);
    // The support folder itself, a place inside it and the folder that contains it. The last would
    // put the whole live configuration below the export's target.
    for (const QString &target : {supportDirectory, supportDirectory + u"/Backups/mine.sorvellabackup"_s,
                                  QFileInfo(supportDirectory).absolutePath()}) {
        SCOPED_TRACE(target.toStdString());
        panels.answer(target);
        state().exportConfigurationBackup();
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::exportBackup, OperationLogResult::failure, text);
        EXPECT_TRUE(storedRecord(chrome));
        // The target inside the support folder is refused before it is created, so no half-made
        // package is left among the backups.
        EXPECT_FALSE(QFileInfo::exists(supportDirectory + u"/Backups/mine.sorvellabackup"_s));
    }
}

TEST_F(PackagesAndBackupsTest, CancelledPanelsChangeAndLogNothing)
{
    // Pairs each operation with the panel request it must make, so a cancelled panel is known to
    // have been the right one.
    const QList<std::pair<std::function<void(AppState &)>, Request>> cases{
        {[](AppState &s) { s.importThemePackage(); },
         {Kind::openFolder, u"选择包含 manifest.json 的 .icontheme 主题包目录"_s, {}}},
        {[](AppState &s) { s.importConfigurationBackup(); },
         {Kind::openFolder, u"选择包含 replacements.json 的 .sorvellabackup 备份目录"_s, {}}},
        {[](AppState &s) { s.exportTheme(IconTheme::samples().at(1)); },
         {Kind::saveLocation, u"选择主题包导出位置"_s, u"black-mono.icontheme"_s}},
        {[](AppState &s) { s.exportExampleThemePackage(); },
         {Kind::saveLocation, u"导出一个可编辑的主题包示例"_s, u"example-theme.icontheme"_s}},
        {[](AppState &s) { s.exportConfigurationBackup(); },
         {Kind::saveLocation, u"导出当前替换记录和本地图标缓存"_s, u"Sorvella Backup.sorvellabackup"_s}},
    };
    for (const auto &[operation, request] : cases) {
        SCOPED_TRACE(request.message.toStdString());
        panels.cancelNext();
        operation(state());
        EXPECT_EQ(panels.requests().last(), request);
        // A scan queued in spite of the cancelling would start here and be seen by the next check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(state().isScanning());
        EXPECT_FALSE(state().pendingThemeImport());
        expectNothingReportedOrLogged();
    }
    // Each cancelled answer was used up, so no operation skipped its panel.
    EXPECT_EQ(panels.unansweredCount(), 0);
    // None of the operations even created the support folder. This holds only because the test
    // makes no record and runs no scan before.
    EXPECT_FALSE(QFileInfo::exists(supportDirectory));
}

TEST_F(PackagesAndBackupsTest, ClearingTheLogLeavesItEmptyWithoutAnEntryAboutIt)
{
    // Any operation that logs would do; this one gives the log the single entry that is then
    // cleared.
    state().refreshIconCache();
    ASSERT_EQ(state().operationLog().size(), 1);
    state().clearOperationLog();
    EXPECT_EQ(state().successMessage(), u"已清空操作日志。"_s);
    EXPECT_TRUE(state().operationLog().isEmpty());
    EXPECT_TRUE(store().loadOperationLog().isEmpty());
    // The log in memory and the one on disk are both empty, and the file stays in place with no
    // entries in it.
    EXPECT_TRUE(QFileInfo::exists(store().operationLogURL()));
}

} // namespace

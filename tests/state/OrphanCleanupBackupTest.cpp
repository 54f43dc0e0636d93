/*
 * Checks that cleaning up orphaned records first saves the configuration in an automatic backup,
 * and that records are removed only when that backup could be written. The shared setup stores one
 * record for an installed application and two for applications that are gone, then scans. The
 * tests go through a normal cleanup, a backup that fails, and a cleanup with nothing to remove,
 * and compare the shown message and the store on disk.
 */
#include "state/AppState.h"

#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString installedIdentifier = u"com.example.tool"_s;
const QString removedA = u"com.example.removed.a"_s;
const QString removedB = u"com.example.removed.b"_s;

class OrphanCleanupBackupTest : public StateFixture
{
protected:
    // One installed application with a record, and two records whose
    // applications are gone, one of them with a stored icon copy.
    void savedRecordsWithTwoOrphans()
    {
        ConfigurationStore records = store();
        const QString tool = app(u"Applications/Tool.app"_s, installedIdentifier);
        records.saveReplacement(record(installedIdentifier, tool));
        IconReplacement withCopy = record(removedA, u"/gone/A.app"_s);
        // The icon is copied before the record is saved, because the record has to carry the file
        // name the store gave the copy.
        withCopy.iconFileName = records.copyIconIntoStore(png(u"orphan.png"_s, Qt::gray), removedA);
        records.saveReplacement(withCopy);
        records.saveReplacement(record(removedB, u"/gone/B.app"_s));
        scan();
        // Set as if the user had the confirmation open, so that the failure test can see it closed
        // again.
        state().setIsOrphanCleanupConfirmationPresented(true);
    }

    QStringList automaticBackups() const
    {
        // A missing backups folder gives an empty list, so this also works when no backup was
        // written.
        return QDir(store().backupsDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(OrphanCleanupBackupTest, CleanupKeepsTheRecordsInAnAutomaticBackupBeforeRemovingThem)
{
    savedRecordsWithTwoOrphans();
    // Taken before the cleanup, since the backup is later compared with the records as they were
    // at this point.
    const QMap<QString, IconReplacement> before = store().loadReplacements();

    state().cleanupOrphanedReplacements();

    const QString text = u"已清理 2 条孤立配置，保留的图标文件和备份未受影响。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::cleanupOrphaned, OperationLogResult::success, text);
    EXPECT_EQ(store().loadReplacements().keys(), QStringList{installedIdentifier});

    const QStringList backups = automaticBackups();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.first().startsWith(u"auto-"_s));
    EXPECT_TRUE(backups.first().endsWith(u".sorvellabackup"_s));
    // The backup is a package laid out like the support folder: it holds every
    // record as it was before the cleanup, and the orphan's icon copy.
    const ConfigurationStore backup(store().backupsDirectory() + u'/' + backups.first());
    EXPECT_EQ(backup.loadReplacements(), before);
    // The setup gave removedA a stored copy, so the dereference holds. The store's own file is
    // read after the cleanup, which fits the message that icon files are kept.
    const QString copy = backup.storedIconURL(*before.value(removedA).iconFileName);
    EXPECT_EQ(bytesOf(copy), bytesOf(store().storedIconURL(*before.value(removedA).iconFileName)));
}

TEST_F(OrphanCleanupBackupTest, BackupThatCannotBeWrittenStopsTheCleanupBeforeAnyRemoval)
{
    savedRecordsWithTwoOrphans();
    const QMap<QString, IconReplacement> before = store().loadReplacements();
    // A file where the backups folder belongs: no backup can be written, also for root.
    QFile blocker(store().backupsDirectory());
    // Opening for writing creates the file. The records saved in the setup have already created
    // the support folder around it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    state().cleanupOrphanedReplacements();

    ASSERT_TRUE(state().lastErrorMessage());
    const QString failure = *state().lastErrorMessage();
    EXPECT_TRUE(failure.startsWith(u"清理孤立配置失败："_s)) << failure.toStdString();
    EXPECT_GT(failure.size(), u"清理孤立配置失败："_s.size()); // carries the cause
    EXPECT_FALSE(state().successMessage());
    expectNewestLog(state(), OperationLogAction::cleanupOrphaned, OperationLogResult::failure, failure);
    EXPECT_FALSE(state().isOrphanCleanupConfirmationPresented());
    // The records on disk are unchanged and both orphans are still listed, so the user can try
    // again.
    EXPECT_EQ(store().loadReplacements(), before);
    EXPECT_EQ(state().orphanedReplacements().size(), 2);
}

TEST_F(OrphanCleanupBackupTest, NothingOrphanedWritesNoBackup)
{
    ConfigurationStore records = store();
    records.saveReplacement(record(installedIdentifier, app(u"Applications/Tool.app"_s, installedIdentifier)));
    scan();

    state().cleanupOrphanedReplacements();

    // Having nothing to remove counts as a success with a count of 0, not as an error, and the
    // record of the installed application stays.
    EXPECT_EQ(state().successMessage(), u"已清理 0 条孤立配置，保留的图标文件和备份未受影响。"_s);
    EXPECT_TRUE(automaticBackups().isEmpty());
    EXPECT_EQ(store().loadReplacements().size(), 1);
}

} // namespace

/*
 * Runs custom replacements and theme runs while chosen flushes are made to fail, and checks that
 * bundles, stored records, the list, the messages and the log tell the same story. Two outcomes
 * are kept apart. When folder flushes or the second write of the records fail, the operation still
 * reports success and each changed bundle has its record. When the first write of the journal or
 * the records fails, or the content of an icon file, the operation reports failure and leaves
 * bundles and records as they were. Faults are injected by a callback that sees the target and
 * path of a flush and answers with an errno value, or 0 to let it pass.
 */
#include "OutcomeChecks.h"
#include "StateFixture.h"

#include "platform/DiskFlush.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/time.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString glassMinimal = u"glass-minimal"_s;

// Operations on a disk that fails some of its flushes, as a failing or full
// disk does.
class FailingDiskTest : public StateFixture
{
protected:
    // Every bundle shows the stored copy its record names, and the list holds
    // the record as it is stored.
    void expectBundlesAndRecordsAgree(const QStringList &paths)
    {
        // The ASSERTs here leave only this helper, not the test that called it, so a first broken
        // path hides the later ones while the test goes on.
        for (const QString &path : paths) {
            SCOPED_TRACE(path.toStdString());
            const QString identifier = listedAt(path).bundleIdentifier;
            const std::optional<IconReplacement> saved = storedRecord(identifier);
            ASSERT_TRUE(saved);
            ASSERT_TRUE(saved->iconFileName);
            const QImage copy(store().storedIconURL(*saved->iconFileName));
            ASSERT_FALSE(copy.isNull());
            EXPECT_TRUE(hasCustomIcon(path));
            EXPECT_EQ(shownColor(path), BundleFactory::centreColor(copy));
            EXPECT_EQ(listedAt(path).replacement, saved);
        }
    }

    // Finds the list's record by bundle path and returns a copy, which stays usable when a later
    // operation changes the list. A missing path fails the test but still yields an empty record,
    // so the caller can go on to its other checks. The cast is needed because state() is not
    // const.
    AppIconRecord listedAt(const QString &path) const
    {
        for (const AppIconRecord &record : const_cast<FailingDiskTest *>(this)->state().apps()) {
            if (record.path == path)
                return record;
        }
        ADD_FAILURE() << "not listed: " << path.toStdString();
        return {};
    }
};

TEST_F(FailingDiskTest, AFailingFolderFlushOrDatingWriteLeavesEveryChangedBundleWithItsRecord)
{
    enum class Operation { customReplacement, themeRun };
    enum class Fault { everyFolderFlush, secondRecordsWrite };
    // Both operations are crossed with both faults, so a single loop covers the four combinations.
    const struct {
        const char *name;
        Operation operation;
        Fault fault;
    } cases[] = {
        {"custom replacement, folder flushes fail", Operation::customReplacement, Fault::everyFolderFlush},
        {"custom replacement, its dating write fails", Operation::customReplacement, Fault::secondRecordsWrite},
        {"theme run, folder flushes fail", Operation::themeRun, Fault::everyFolderFlush},
        {"theme run, its dating write fails", Operation::themeRun, Fault::secondRecordsWrite},
    };
    const QStringList paths = themedApps(glassMinimal, 3);
    const QString chosen = png(u"chosen.png"_s, Qt::blue);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &path : paths) {
            // The bundles are shared by the cases, so the icon set by the case before has to go.
            // This comes before the dates are set, since removing a file from a folder changes
            // that folder's modification time.
            QFile::remove(Workspace::customIconPath(path));
            // An older bundle, so setting its icon gives it a new date to record.
            const timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), anHourAgo), 0);
        }
        // The records of the case before go too, and the scan then brings the list in line with
        // the emptied disk.
        QFile::remove(store().replacementsURL());
        scan();
        // The counter and the file name are declared before the fault, whose callback refers to
        // them, so they outlive it at the end of the round.
        std::atomic<int> recordsWrites = 0;
        const QString recordsFile = store().replacementsURL();
        const ScopedFlushFault fault([&](FlushTarget target, const QString &path) {
            if (c.fault == Fault::everyFolderFlush)
                return target == FlushTarget::folder ? EIO : 0;
            // The order of the conditions matters: the counter moves only for content flushes of
            // the records file. The first such write counts 1 and passes, the second counts 2 and
            // gets ENOSPC, a third would count 3 and pass again.
            const bool secondRecordsWrite =
                target == FlushTarget::fileContent && path == recordsFile && ++recordsWrites == 2;
            return secondRecordsWrite ? ENOSPC : 0;
        });

        if (c.operation == Operation::customReplacement) {
            // Taken before the replacement, for the name in the expected text; the log entry is
            // compared with the record as it is listed afterwards.
            const AppIconRecord first = listedAt(paths.first());
            panels.answer(chosen);
            state().chooseReplacementIcon(first);
            ASSERT_TRUE(state().pendingIconReplacement());
            state().confirmIconReplacement(*state().pendingIconReplacement());
            const QString text = u"已替换 "_s + first.name + u" 的图标。Dock 或 Finder 可能需要刷新缓存。"_s;
            EXPECT_EQ(state().successMessage(), text);
            expectNewestLog(state(), OperationLogAction::replaceCustom, OperationLogResult::success, text,
                            listedAt(paths.first()));
            EXPECT_EQ(shownColor(paths.first()), QColor(Qt::blue));
            expectBundlesAndRecordsAgree({paths.first()});
        } else {
            state().prepareThemeApplication(builtInTheme(glassMinimal));
            ASSERT_TRUE(state().pendingThemePlan());
            state().confirmThemeApplication(*state().pendingThemePlan());
            const QString text = u"已应用 Glass Minimal：成功 3 个，失败 0 个。Dock 和 Finder 已刷新。"_s;
            EXPECT_EQ(state().successMessage(), text);
            expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::success, text);
            expectBundlesAndRecordsAgree(paths);
            for (const IconReplacement &saved : store().loadReplacements())
                EXPECT_EQ(saved.themeID, glassMinimal);
        }
        // Cleared so that the next case cannot pass on the text this one left behind.
        state().setSuccessMessage(std::nullopt);
        state().setLastErrorMessage(std::nullopt);
    }
}

// The other direction: a file whose content did not reach the disk never
// takes its target's place, and the run counts it as not written.
TEST_F(FailingDiskTest, AFlushFailingBeforeTheRenameChangesNeitherBundleNorRecord)
{
    const QStringList paths = themedApps(glassMinimal, 3);
    const QString chosen = png(u"chosen.png"_s, Qt::blue);
    // The journal goes before the first records: when it cannot be written, nothing changes.
    const QString journalNotWritten = u"无法写入文件 "_s + store().supportDirectory() + u"/run-journal.json："_s
                                      + QString::fromLocal8Bit(std::strerror(EIO));
    const QString nothingApplied = u"这套主题没有成功应用到任何应用。请检查权限或换一个应用单独测试。"_s;
    struct FailingFlushCase
    {
        const char *name;
        bool themeRun;
        // The file whose content flush fails: its name, and which write of it.
        QString fileName;
        int failingWrite;
        QString text;
    };
    // The icon file case traces the rollback: with three bundles the first Icon write passes and
    // the second fails, yet the third is still tried. That makes two changed bundles to roll back
    // and one failure, the 2 and the 1 in the expected text.
    const QList<FailingFlushCase> cases{
        {"theme run, its journal", true, u"run-journal.json"_s, 1, nothingApplied},
        {"theme run, its first records write", true, u"replacements.json"_s, 1, nothingApplied},
        {"theme run, one bundle's icon file", true, u"Icon\r"_s, 2, u"主题应用失败，已回滚 2 个已修改应用；原失败数 1。"_s},
        {"custom replacement, its journal", false, u"run-journal.json"_s, 1, journalNotWritten},
        {"custom replacement, the bundle's icon file", false, u"Icon\r"_s, 1,
         u"图标替换失败。该应用可能需要权限，或受到 macOS 系统保护。"_s},
    };
    scan();
    // Hidden entries are listed too, so a leftover icon file or temporary file in a bundle shows
    // up as a difference.
    QMap<QString, QStringList> entriesBefore;
    for (const QString &path : paths)
        entriesBefore.insert(path, QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> writes = 0;
        // Matched by file name alone, so writes of Icon files in different bundles share one
        // count. That is how failing write 2 lands on another bundle than write 1.
        const ScopedFlushFault fault([&](FlushTarget target, const QString &path) {
            const bool failing = target == FlushTarget::fileContent && QFileInfo(path).fileName() == c.fileName
                                 && ++writes == c.failingWrite;
            return failing ? EIO : 0;
        });

        if (c.themeRun) {
            state().prepareThemeApplication(builtInTheme(glassMinimal));
            ASSERT_TRUE(state().pendingThemePlan());
            state().confirmThemeApplication(*state().pendingThemePlan());
            expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, c.text);
        } else {
            panels.answer(chosen);
            state().chooseReplacementIcon(listedAt(paths.first()));
            ASSERT_TRUE(state().pendingIconReplacement());
            state().confirmIconReplacement(*state().pendingIconReplacement());
            expectNewestLog(state(), OperationLogAction::replaceCustom, OperationLogResult::failure, c.text,
                            listedAt(paths.first()));
        }
        // The failure has to reach the user with the same text as the log entry checked above.
        EXPECT_EQ(state().lastErrorMessage(), c.text);
        EXPECT_TRUE(store().loadReplacements().isEmpty());
        // Nothing changed, so nothing is left for the next start to settle.
        EXPECT_FALSE(QFileInfo::exists(store().supportDirectory() + u"/run-journal.json"_s));
        // Checked for each bundle, also those a custom replacement was not aimed at, and against
        // the list as well as the disk.
        for (const QString &path : paths) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      entriesBefore.value(path));
            EXPECT_FALSE(listedAt(path).replacement);
        }
        state().setLastErrorMessage(std::nullopt);
    }
}

} // namespace

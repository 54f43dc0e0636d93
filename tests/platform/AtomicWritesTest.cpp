/*
 * Checks that replacing a file on disk gives either the whole new file or the untouched old one,
 * for a single write and for a batch. ScopedFlushFault puts a handler in the way of the disk
 * flushes, and the handler picks by flush target and path which of them report an errno. Each test
 * then looks at the error reported, the target's content and the full listing of its folder, so a
 * staged file left behind shows up too. In the batch, files are staged first and take their final
 * names in commit; a staged file that is let go before that must vanish.
 */
#include "platform/AtomicFile.h"
#include "platform/AtomicWriteBatch.h"
#include "platform/DiskFlush.h"
#include "platform/FileError.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QMutex>

#include <gtest/gtest.h>

#include <cerrno>

using namespace sorvella;
using sorvella::testing::TemporaryFolder;

namespace {

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file counts whatever its
    // name. Sorting by name lets the result be compared with a literal list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Once the new file has taken the old one's name, the write has happened,
// whatever the folder's flush says afterwards; before that, a failure leaves
// the old file and nothing else.
TEST(FailingFlush, AWriteFailsOnlyWhenItsContentCannotReachTheDisk)
{
    // The replaced column follows from the flush target alone: both content errors keep the old
    // file, while all three folder errors still count as a finished write.
    const struct {
        const char *name;
        FlushTarget failing;
        int error;
        bool replaced;
    } cases[] = {
        {"content flush fails", FlushTarget::fileContent, EIO, false},
        {"content flush finds a full disk", FlushTarget::fileContent, ENOSPC, false},
        {"folder flush fails", FlushTarget::folder, EIO, true},
        {"folder cannot flush", FlushTarget::folder, ENOTSUP, true},
        {"folder cannot be opened", FlushTarget::folder, EACCES, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const QString target = folder.writeFile(QStringLiteral("store/data.json"), "old");
        // The handler's result is an errno value, with 0 for a flush that is not meant to fail.
        // Its parameter hides the outer target, which is a path. The fault lasts until the end of
        // the round, so it covers the write below.
        const ScopedFlushFault fault(
            [&c](FlushTarget target, const QString &) { return target == c.failing ? c.error : 0; });

        bool threw = false;
        try {
            writeFileAtomically(target, "new");
        } catch (const FileError &) {
            threw = true;
        }

        EXPECT_EQ(threw, !c.replaced);
        EXPECT_EQ(readWholeFile(target), c.replaced ? QByteArray("new") : QByteArray("old"));
        // One entry in both outcomes: the temporary file has either become data.json or been
        // removed.
        EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("store"))), QStringList{QStringLiteral("data.json")});
    }
}

// One flush for the contents, the renames, one flush per folder: each file
// whose content reached the disk replaces its target, the others leave theirs.
TEST(AtomicWriteBatch, CommitReplacesEachFileWhoseContentReachedTheDisk)
{
    for (const bool foldersFail : {false, true}) {
        SCOPED_TRACE(foldersFail ? "folder flushes fail" : "every flush works");
        TemporaryFolder root;
        root.writeFile(QStringLiteral("a/kept.json"), "old");
        root.writeFile(QStringLiteral("b/replaced.json"), "old");
        // A folder that is not empty cannot be replaced by renaming a file onto it. The entry for
        // b/taken therefore gets its content flushed and fails later, at the rename.
        root.makeFolder(QStringLiteral("b/taken/inside"));
        const QString failing = root.filePath(QStringLiteral("a/kept.json"));
        QMutex mutex;
        QStringList contentsAsked;
        QStringList foldersAsked;
        const ScopedFlushFault fault([&](FlushTarget target, const QString &path) {
            // The lock keeps both lists whole if flushes are asked for from several threads at
            // once.
            const QMutexLocker lock(&mutex);
            (target == FlushTarget::folder ? foldersAsked : contentsAsked).append(path);
            // Folder errors in the second round change none of the expectations below: by then the
            // renames are done, so commit reports no error for them.
            if (target == FlushTarget::folder)
                return foldersFail ? EIO : 0;
            // The comparison is with the target's path, so a content flush has to be announced
            // under the final name rather than the staged file's.
            return path == failing ? EIO : 0;
        });

        AtomicWriteBatch batch;
        for (const char *name : {"a/new.json", "a/kept.json", "b/replaced.json", "b/taken", "c/d/made.json"})
            batch.add(StagedFile::write(root.filePath(QString::fromUtf8(name)), "new"));
        const QList<std::optional<FileError>> outcomes = batch.commit();

        // Outcomes come in the order of the add calls, and an empty one means success. Index 1 is
        // a/kept.json, whose content flush fails, and index 3 is b/taken, whose rename fails.
        ASSERT_EQ(outcomes.size(), 5);
        EXPECT_FALSE(outcomes.at(0));
        EXPECT_TRUE(outcomes.at(1));
        EXPECT_FALSE(outcomes.at(2));
        EXPECT_TRUE(outcomes.at(3));
        EXPECT_FALSE(outcomes.at(4));
        // A commit empties the batch, failed entries included.
        EXPECT_EQ(batch.size(), 0);
        EXPECT_EQ(root.readFile(QStringLiteral("a/new.json")), QByteArray("new"));
        EXPECT_EQ(root.readFile(QStringLiteral("a/kept.json")), QByteArray("old"));
        EXPECT_EQ(root.readFile(QStringLiteral("b/replaced.json")), QByteArray("new"));
        EXPECT_EQ(root.readFile(QStringLiteral("c/d/made.json")), QByteArray("new"));
        EXPECT_EQ(entriesOf(root.filePath(QStringLiteral("a"))),
                  (QStringList{QStringLiteral("kept.json"), QStringLiteral("new.json")}));
        EXPECT_EQ(entriesOf(root.filePath(QStringLiteral("b"))),
                  (QStringList{QStringLiteral("replaced.json"), QStringLiteral("taken")}));
        // All five contents are flushed: one file's failure stops none of the others.
        EXPECT_EQ(contentsAsked.size(), 5);
        // Each folder that took a new name is flushed once; none other is.
        foldersAsked.sort();
        // Folder b appears once although two of its entries were tried, and folder a appears for
        // new.json alone. The list is sorted first because the order of the flushes is not part of
        // the promise.
        EXPECT_EQ(foldersAsked, (QStringList{root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("b")),
                                             root.filePath(QStringLiteral("c/d"))}));
    }
}

TEST(AtomicWriteBatch, AStagedFileNeverCommittedLeavesTheTargetAsItWas)
{
    TemporaryFolder root;
    const QString target = root.writeFile(QStringLiteral("store/data.json"), "old");
    const QString folder = root.filePath(QStringLiteral("store"));
    {
        AtomicWriteBatch batch;
        batch.add(StagedFile::write(target, "dropped with its batch"));
        // The staged file lies beside its target, hence two entries; it goes when the batch leaves
        // this scope.
        EXPECT_EQ(entriesOf(folder).size(), 2);
    }
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("data.json")});

    std::optional<StagedFile> first = StagedFile::write(target, "shared by copies");
    // Copies share one staged file. Dropping the first leaves it in place, and it is deleted with
    // the last copy.
    std::optional<StagedFile> second = first;
    first.reset();
    EXPECT_EQ(entriesOf(folder).size(), 2);
    second.reset();
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("data.json")});

    StagedFile discarded = StagedFile::write(target, "discarded");
    // Discarding deletes the staged file at once, while the object itself is still alive.
    discarded.discard();
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("data.json")});
    EXPECT_EQ(readWholeFile(target), QByteArray("old"));
}

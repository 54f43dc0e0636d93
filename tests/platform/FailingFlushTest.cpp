/*
 * Runs one atomic write per row with a chosen flush made to fail, and checks whether the write
 * throws, which content the target then holds and that nothing else stays in its folder. The fault
 * handler is installed after the old file is written and removed at the end of each round, so rows
 * do not affect each other.
 */
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileError.h"
#include "support/TemporaryFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace sorvella;
using sorvella::testing::TemporaryFolder;

namespace {

QStringList entriesOf(const QString &folder)
{
    // Includes hidden and system entries, so that a temporary file cannot be missed in the
    // comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Once the new file has taken the old one's name, the write has happened,
// whatever the folder's flush says afterwards; before that, a failure leaves
// the old file and nothing else.
TEST(FailingFlush, AWriteFailsOnlyWhenItsContentCannotReachTheDisk)
{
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
        // Returns the row's errno for the chosen kind of flush and 0 for the other kind.
        const ScopedFlushFault fault([&c](FlushTarget target, const QString &) { return target == c.failing ? c.error : 0; });

        bool threw = false;
        try {
            writeFileAtomically(target, "new");
        } catch (const FileError &) {
            threw = true;
        }

        // An error is expected exactly when the old content stays.
        EXPECT_EQ(threw, !c.replaced);
        EXPECT_EQ(readWholeFile(target), c.replaced ? QByteArray("new") : QByteArray("old"));
        EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("store"))), QStringList{QStringLiteral("data.json")});
    }
}

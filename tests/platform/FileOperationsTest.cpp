/*
 * Pins down the path and file helpers where links, missing entries and odd names matter: checking
 * names, keeping an entry within its folder, finding a free path, and writing, copying and
 * removing. The tests work on real files and links in a TemporaryFolder. Two expectations recur:
 * changing operations act on a link itself and leave its target alone, while the containment
 * checks follow links to see where they lead.
 */
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::TemporaryFolder;

// A plain name is one single path component: a leading dot is fine, but the empty name, the two
// dot entries and anything with a slash are not.
TEST(FileOperations, PlainFileNamesRejectPathsAndDots)
{
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"icon.png", true}, {".hidden", true}, {"", false},       {".", false},
        {"..", false},      {"a/b", false},    {"../x", false},   {"/etc/passwd", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPlainFileName(QString::fromUtf8(c.name)), c.plain) << c.name;
}

TEST(FileOperations, AnEntryInsideAFolderNeverResolvesOutsideIt)
{
    TemporaryFolder folder;
    const QString library = folder.makeFolder(QStringLiteral("LibraryIcons"));
    folder.writeFile(QStringLiteral("LibraryIcons/real.png"), "real");
    folder.writeFile(QStringLiteral("outside.png"), "outside");
    // The name is plain and lies in the library, yet its target does not, so checking the text
    // alone would let it through.
    QFile::link(folder.filePath(QStringLiteral("outside.png")), library + QStringLiteral("/out-link.png"));
    QFile::link(library + QStringLiteral("/real.png"), library + QStringLiteral("/in-link.png"));
    // Leads back to the library itself, which does not count as an entry inside it.
    QFile::link(library, library + QStringLiteral("/self"));
    // not-yet.png does not exist and is still accepted, so a caller can ask for the place of a
    // file it is about to create.
    const struct {
        const char *name;
        bool inside;
    } cases[] = {
        {"real.png", true},  {"in-link.png", true}, {"not-yet.png", true}, {"../outside.png", false},
        {"out-link.png", false}, {"self", false},    {"", false},           {"..", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The accepted path is the one asked for, not the resolved one: in-link.png comes back as
        // library/in-link.png and not as real.png. A refusal is an empty string.
        EXPECT_EQ(entryInsideFolder(library, name), c.inside ? library + QLatin1Char('/') + name : QString()) << c.name;
    }
    EXPECT_EQ(entryInsideFolder(library, folder.filePath(QStringLiteral("outside.png"))), QString());
}

// The plain name is tried first, then numbers from 2 upwards, placed between stem and suffix.
TEST(FileOperations, FirstFreePathCountsPastEverythingThatIsThere)
{
    TemporaryFolder folder;
    const QString stem = folder.filePath(QStringLiteral("auto-1"));
    const QString suffix = QStringLiteral(".sorvellabackup");
    EXPECT_FALSE(pathExists(stem + suffix));
    EXPECT_EQ(firstFreePath(stem, suffix), stem + suffix);

    folder.makeFolder(QStringLiteral("auto-1.sorvellabackup"));
    folder.writeFile(QStringLiteral("auto-1-2.sorvellabackup"), "file");
    // The link's target does not exist, so a check that follows links would call this name free.
    // It must count as taken.
    QFile::link(folder.filePath(QStringLiteral("gone")), stem + QStringLiteral("-3") + suffix);
    for (const QString &taken : {QString(), QStringLiteral("-2"), QStringLiteral("-3")})
        EXPECT_TRUE(pathExists(stem + taken + suffix)) << taken.toStdString();
    // A folder holds the plain name, a file -2 and the dangling link -3, which leaves
    // auto-1-4.sorvellabackup.
    EXPECT_EQ(firstFreePath(stem, suffix), stem + QStringLiteral("-4") + suffix);
    // Without a suffix argument the number goes at the very end, after what looks like an
    // extension.
    EXPECT_EQ(firstFreePath(folder.filePath(QStringLiteral("auto-1.sorvellabackup"))),
              folder.filePath(QStringLiteral("auto-1.sorvellabackup-2")));
}

TEST(FileOperations, SameOrInsideResolvesLinksAndMissingTails)
{
    TemporaryFolder folder;
    const QString live = folder.makeFolder(QStringLiteral("live"));
    QFile::link(live, folder.filePath(QStringLiteral("alias")));

    EXPECT_TRUE(isSameOrInside(live, live));
    // Neither sub nor the file exists; the part that does exist is resolved and the rest is judged
    // as written.
    EXPECT_TRUE(isSameOrInside(live + QStringLiteral("/sub/new.backup"), live));
    EXPECT_TRUE(isSameOrInside(folder.filePath(QStringLiteral("alias/x")), live));
    EXPECT_TRUE(isSameOrInside(live + QStringLiteral("/../live"), live));
    // live2 begins with the same letters but is a sibling, so comparing paths as bare string
    // prefixes would be wrong.
    EXPECT_FALSE(isSameOrInside(folder.filePath(QStringLiteral("live2")), live));
    // The relation runs one way: the parent is not inside its child.
    EXPECT_FALSE(isSameOrInside(folder.path(), live));
}

TEST(FileOperations, AtomicWriteReplacesLinkInsteadOfFollowingIt)
{
    TemporaryFolder folder;
    const QString outside = folder.writeFile(QStringLiteral("outside.txt"), "keep");
    const QString target = folder.filePath(QStringLiteral("store/data.json"));
    folder.makeFolder(QStringLiteral("store"));
    // The destination is a link from the start, so a write that opened it in the ordinary way
    // would change outside.txt.
    QFile::link(outside, target);

    writeFileAtomically(target, "new");

    EXPECT_EQ(folder.readFile(QStringLiteral("outside.txt")), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readWholeFile(target), QByteArray("new"));
}

TEST(FileOperations, AtomicWriteCreatesFoldersAndReadFailsClearly)
{
    TemporaryFolder folder;
    const QString target = folder.path() + QStringLiteral("/a/b/c.json");
    // Neither a nor b exists yet; the write has to create both levels.
    writeFileAtomically(target, "{}");
    EXPECT_EQ(readWholeFile(target), QByteArray("{}"));
    // A missing file is reported by an exception, so it cannot be mistaken for an empty one.
    EXPECT_THROW(readWholeFile(folder.path() + QStringLiteral("/missing")), FileError);
}

TEST(FileOperations, CopyFolderTreeLeavesOutLinks)
{
    TemporaryFolder folder;
    folder.writeFile(QStringLiteral("secret.txt"), "secret");
    folder.writeFile(QStringLiteral("source/Icons/a.png"), "png");
    folder.makeFolder(QStringLiteral("source/Empty"));
    QFile::link(folder.filePath(QStringLiteral("secret.txt")), folder.filePath(QStringLiteral("source/Icons/link.png")));
    // Points at the folder that contains source itself; following it would copy the secret and
    // lead back into source again and again.
    QFile::link(folder.path(), folder.filePath(QStringLiteral("source/up")));

    const QString target = folder.path() + QStringLiteral("/copy");
    copyFolderTree(folder.filePath(QStringLiteral("source")), target);

    EXPECT_EQ(folder.readFile(QStringLiteral("copy/Icons/a.png")), QByteArray("png"));
    // Folders are copied for their own sake, not merely as parents of files.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Empty")).isDir());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Icons/link.png")));
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("/up")).exists());
}

// Both targets are refused: the first already exists, and the second would make the copy grow
// inside the tree being read.
TEST(FileOperations, CopyFolderTreeRefusesExistingTargetAndItsOwnInside)
{
    TemporaryFolder folder;
    const QString source = folder.makeFolder(QStringLiteral("source"));
    folder.writeFile(QStringLiteral("source/file"), "x");
    EXPECT_THROW(copyFolderTree(source, source), FileError);
    EXPECT_THROW(copyFolderTree(source, source + QStringLiteral("/inner")), FileError);
    // The refusal must come before anything in the source is touched.
    EXPECT_EQ(folder.readFile(QStringLiteral("source/file")), QByteArray("x"));
}

TEST(FileOperations, RemovePathRemovesLinkNotTarget)
{
    TemporaryFolder folder;
    const QString kept = folder.makeFolder(QStringLiteral("kept"));
    folder.writeFile(QStringLiteral("kept/file"), "x");
    const QString link = folder.filePath(QStringLiteral("link"));
    QFile::link(kept, link);

    removePath(link);
    // Removing what is not there is no error; an exception here would fail the test.
    removePath(folder.path() + QStringLiteral("/absent"));

    EXPECT_FALSE(QFileInfo(link).isSymLink());
    // The file behind the link proves that removal did not descend into the target folder.
    EXPECT_EQ(folder.readFile(QStringLiteral("kept/file")), QByteArray("x"));
}

/*
 * Checks the exact commands that restart the Dock and Finder, and how folders are created and
 * revealed, by giving each service a recording double. The test keeps a shared pointer to that
 * double and reads its list of runs or revealed paths after the call. Failures travel in two ways:
 * process and file problems are thrown as FileError, while a refusal by the desktop comes back as
 * text, with nullopt meaning success.
 */
#include "platform/FileError.h"
#include "services/IconCacheRefresher.h"
#include "services/WorkspaceOpener.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::RecordingFileRevealer;
using sorvella::testing::RecordingProcessRunner;
using sorvella::testing::TemporaryFolder;

namespace {

// Runs are compared whole, so a different program path or an extra argument fails the tests.
const RecordingProcessRunner::Run killDock{QStringLiteral("/usr/bin/killall"), {QStringLiteral("Dock")}};
const RecordingProcessRunner::Run killFinder{QStringLiteral("/usr/bin/killall"), {QStringLiteral("Finder")}};

} // namespace

TEST(IconCacheRefresher, KillsTheDockThenTheFinderWithOneArgumentEach)
{
    auto runner = std::make_shared<RecordingProcessRunner>();
    IconCacheRefresher(runner).restartDockAndFinder();
    // List equality also fixes the order and the count: two separate runs, not one killall naming
    // both.
    EXPECT_EQ(runner->runs, (QList<RecordingProcessRunner::Run>{killDock, killFinder}));
}

TEST(IconCacheRefresher, LaunchFailurePassesOnAndStopsTheRestart)
{
    // A failing run is still recorded, so a failure on "Dock" leaves one run and a failure on
    // "Finder" leaves two.
    const struct {
        const char *failing;
        QList<RecordingProcessRunner::Run> runs;
    } cases[] = {{"Dock", {killDock}}, {"Finder", {killDock, killFinder}}};
    for (const auto &c : cases) {
        auto runner = std::make_shared<RecordingProcessRunner>();
        runner->failingArgument = QString::fromLatin1(c.failing);
        try {
            IconCacheRefresher(runner).restartDockAndFinder();
            // For "Finder" the recorded runs are the same whether the error gets out or is
            // swallowed, so only this line catches a swallowed one.
            ADD_FAILURE() << c.failing;
        } catch (const FileError &error) {
            EXPECT_EQ(error.description(), runner->failureText);
        }
        EXPECT_EQ(runner->runs, c.runs) << c.failing;
    }
}

TEST(WorkspaceOpener, OpenDirectoryCreatesMissingFoldersThenReveals)
{
    TemporaryFolder folder;
    auto revealer = std::make_shared<RecordingFileRevealer>();
    const WorkspaceOpener opener(revealer);
    // Neither level exists yet, so the opener has to create parents as well.
    const QString nested = folder.path() + QStringLiteral("/Support/Themes");
    const QString existing = folder.makeFolder(QStringLiteral("Backups"));

    EXPECT_EQ(opener.openDirectory(nested), std::nullopt);
    EXPECT_EQ(opener.openDirectory(existing), std::nullopt);

    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_EQ(revealer->revealed, (QStringList{nested, existing}));
}

TEST(WorkspaceOpener, PathTakenByAFileFailsWithoutRevealing)
{
    TemporaryFolder folder;
    auto revealer = std::make_shared<RecordingFileRevealer>();
    const QString file = folder.writeFile(QStringLiteral("Themes"), "file");
    EXPECT_THROW(static_cast<void>(WorkspaceOpener(revealer).openDirectory(file)), FileError);
    // Here the file stands where a parent folder is needed, so creation fails one level higher up.
    EXPECT_THROW(static_cast<void>(WorkspaceOpener(revealer).openDirectory(file + QStringLiteral("/inner"))),
                 FileError);
    EXPECT_TRUE(revealer->revealed.isEmpty());
}

TEST(WorkspaceOpener, RevealCreatesNothing)
{
    TemporaryFolder folder;
    auto revealer = std::make_shared<RecordingFileRevealer>();
    const QString missing = folder.path() + QStringLiteral("/not/there.png");
    EXPECT_EQ(WorkspaceOpener(revealer).reveal(missing), std::nullopt);
    // Looking for the parent catches a reveal that creates only the folder and not the file.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/not")));
    EXPECT_EQ(revealer->revealed, QStringList{missing});
}

TEST(WorkspaceOpener, TheDesktopsRefusalIsPassedOn)
{
    TemporaryFolder folder;
    auto revealer = std::make_shared<RecordingFileRevealer>();
    revealer->refusal = QStringLiteral("没有可用的文件管理器（no bus）。");
    const WorkspaceOpener opener(revealer);
    const QString created = folder.path() + QStringLiteral("/Backups");
    EXPECT_EQ(opener.openDirectory(created), revealer->refusal);
    // Creation comes before revealing, so the folder stays even though the desktop refused.
    EXPECT_TRUE(QFileInfo(created).isDir());
    EXPECT_EQ(opener.reveal(created), revealer->refusal);
    EXPECT_EQ(revealer->revealed, (QStringList{created, created}));
}

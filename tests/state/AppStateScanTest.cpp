/*
 * Runs the application state against applications, theme packages and stored records laid out in
 * temporary folders, then checks the state and often the disk. A scan clears the old error and
 * raises its flag within the call, walks the folders on a worker thread and merges the result
 * through the event loop, so a test waits for the returned future before it reads the list. Other
 * tests cover themes, default icons and the log. The timing tests overlap scans, end the process
 * during one, and limit the pools to one or two threads.
 */
#include "OutcomeChecks.h"
#include "StateFixture.h"
#include "platform/WorkerPools.h"
#include "support/LimitedPools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class AppStateScanTest : public StateFixture
{
protected:
    // A "DefaultLibraryIcons" folder among the resources with `count` distinct images.
    void defaultLibraryIcons(int count)
    {
        QJsonArray icons;
        for (int index = 0; index < count; ++index) {
            const QString file = u"icon%1.png"_s.arg(index);
            // A hue must stay below 360 to give a valid color, so count may be at most 9: the
            // ninth image gets 8 × 40 = 320, a tenth would get 360.
            png(u"resources/DefaultLibraryIcons/"_s + file, QColor::fromHsv(index * 40, 200, 200));
            icons.append(QJsonObject{{u"name"_s, u"图标%1"_s.arg(index)}, {u"file"_s, file}});
        }
        temp.writeFile(u"resources/DefaultLibraryIcons/manifest.json"_s,
                       QJsonDocument(QJsonObject{{u"icons"_s, icons}}).toJson());
    }
    QStringList themeIDs()
    {
        QStringList ids;
        for (const IconTheme &theme : state().themes())
            ids.append(theme.id);
        return ids;
    }
};

TEST_F(AppStateScanTest, WithoutRecordsTheListIsTheScannersList)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    app(u"home/Applications/Beta.app"_s, u"com.example.beta"_s);
    app(u"System/Applications/Gamma.app"_s, u"com.example.gamma"_s);
    AppState &s = state();
    // An error from earlier, so that the check right after the call can show that starting a scan
    // clears it.
    s.setLastErrorMessage(u"上一次的错误"_s);
    QSignalSpy scanning(&s, &AppState::isScanningChanged);
    const QFuture<void> done = s.scanApplications();
    // Steps before the walk ran synchronously; the walk itself runs off the GUI thread.
    EXPECT_TRUE(s.isScanning());
    EXPECT_FALSE(s.lastErrorMessage());
    ASSERT_TRUE(waitForFuture(done));
    EXPECT_FALSE(s.isScanning());
    // One signal for raising the flag and one for clearing it; the merge in between adds none.
    EXPECT_EQ(scanning.count(), 2);

    // A direct scan of the same folders gives the reference, so this test pins the merge and not
    // what the scanner finds.
    const QList<AppIconRecord> scanned = services().scanner.scan();
    ASSERT_EQ(s.apps().size(), 3);
    for (qsizetype index = 0; index < scanned.size(); ++index) {
        const AppIconRecord &merged = s.apps().at(index);
        EXPECT_EQ(merged.id, scanned.at(index).id);
        EXPECT_EQ(merged.compatibility, scanned.at(index).compatibility);
        EXPECT_FALSE(merged.replacement);
    }
    EXPECT_EQ(s.selectedAppID(), s.apps().first().id);
    EXPECT_FALSE(s.shouldPromptReapply());
    EXPECT_FALSE(s.successMessage());
}

// The cases vary the location, the write permission and the source of the icon. A record gives the
// writable applications mayNeedRefresh for both sources, while the read-only and system ones show
// other statuses.
TEST_F(AppStateScanTest, StoredRecordsAreMergedIntoTheirApplications)
{
    struct Case
    {
        QString location;
        QString identifier;
        bool readOnly;
        IconReplacementSource source;
        CompatibilityStatus expected;
    };
    const QList<Case> cases{
        {u"Applications/Alpha.app"_s, u"com.example.alpha"_s, false, IconReplacementSource::custom,
         CompatibilityStatus::mayNeedRefresh},
        {u"Applications/Beta.app"_s, u"com.example.beta"_s, false, IconReplacementSource::theme,
         CompatibilityStatus::mayNeedRefresh},
        {u"Applications/Delta.app"_s, u"com.example.delta"_s, true, IconReplacementSource::custom,
         CompatibilityStatus::needsPermission},
        {u"System/Applications/Gamma.app"_s, u"com.example.gamma"_s, false, IconReplacementSource::theme,
         CompatibilityStatus::systemProtected},
        {u"home/Applications/Epsilon.app"_s, u"com.example.epsilon"_s, true, IconReplacementSource::custom,
         CompatibilityStatus::unknown},
    };
    ConfigurationStore configuration = store();
    for (const Case &c : cases) {
        const QString path = app(c.location, c.identifier);
        if (c.readOnly)
            makeReadOnly(path);
        // Saved after the bundle is made, because the record needs the path that app() returns,
        // and before the scan that has to find it.
        configuration.saveReplacement(record(c.identifier, path, c.source));
    }
    // Lies in the same folder as Alpha but has no record. It comes out as supported, so the record
    // makes the difference.
    app(u"Applications/Plain.app"_s, u"com.example.plain"_s);
    scan();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        const std::optional<AppIconRecord> merged = listed(c.identifier);
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->compatibility, c.expected);
        EXPECT_EQ(merged->replacement, storedRecord(c.identifier));
        EXPECT_EQ(merged->lastAppliedAt, merged->replacement->appliedAt);
        // The theme's name is filled in only for an icon that came from a theme; a custom icon
        // leaves it empty.
        if (c.source == IconReplacementSource::theme)
            EXPECT_EQ(merged->appliedThemeName, u"Black Mono"_s);
        else
            EXPECT_FALSE(merged->appliedThemeName);
    }
    const std::optional<AppIconRecord> plain = listed(u"com.example.plain"_s);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->compatibility, CompatibilityStatus::supported);
    EXPECT_FALSE(plain->replacement);
    EXPECT_FALSE(plain->lastAppliedAt);
}

TEST_F(AppStateScanTest, AnEmptyScanSelectsNothingAndPromptsNothing)
{
    // A record whose application is not found does not bring it into the list, and so gives no
    // candidate for reapplying either.
    store().saveReplacement(record(u"com.example.gone"_s, u"/Applications/Gone.app"_s));
    scan();
    AppState &s = state();
    EXPECT_TRUE(s.apps().isEmpty());
    EXPECT_FALSE(s.selectedAppID());
    EXPECT_FALSE(s.shouldPromptReapply());
}

TEST_F(AppStateScanTest, ASelectionThatVanishedIsKept)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    AppState &s = state();
    // The id joins identifier and path with a bar. It is kept although no listed application has
    // it, so selectedAppID can be set while selectedApp is empty, and callers must allow for that.
    s.setSelectedAppID(u"com.example.gone|/Applications/Gone.app"_s);
    scan();
    EXPECT_EQ(s.selectedAppID(), u"com.example.gone|/Applications/Gone.app"_s);
    EXPECT_FALSE(s.selectedApp());
}

TEST_F(AppStateScanTest, TheReapplyPromptIsRaisedAtMostOncePerProcess)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    IconReplacement outdated = record(u"com.example.alpha"_s, alpha);
    // A recorded version that differs from the installed one makes the application a candidate for
    // reapplying.
    outdated.appVersion = u"0.9"_s;
    store().saveReplacement(outdated);
    AppState &s = state();
    scan();
    EXPECT_TRUE(s.shouldPromptReapply());
    // Clearing the flag does not arm the prompt again: the record is still outdated in the second
    // scan, yet nothing is raised. The spy is made after this line so that it does not count the
    // clearing.
    s.setShouldPromptReapply(false);
    QSignalSpy prompt(&s, &AppState::shouldPromptReapplyChanged);
    scan();
    EXPECT_FALSE(s.shouldPromptReapply());
    EXPECT_EQ(prompt.count(), 0);
}

// A scan without candidates must not use up the one prompt; only raising it does.
TEST_F(AppStateScanTest, ALaterScanWithCandidatesRaisesThePromptWhenTheFirstHadNone)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    AppState &s = state();
    scan();
    EXPECT_FALSE(s.shouldPromptReapply());
    IconReplacement outdated = record(u"com.example.alpha"_s, alpha);
    outdated.appVersion = u"0.9"_s;
    store().saveReplacement(outdated);
    scan();
    EXPECT_TRUE(s.shouldPromptReapply());
}

TEST_F(AppStateScanTest, DefaultLibraryIconsAreInstalledOnceAndLoggedWithoutAMessage)
{
    defaultLibraryIcons(5);
    AppState &s = state();
    scan();
    ASSERT_EQ(s.operationLog().size(), 1);
    const OperationLogEntry entry = s.operationLog().first();
    EXPECT_EQ(entry.action, OperationLogAction::importLibrary);
    EXPECT_EQ(entry.result, OperationLogResult::success);
    EXPECT_EQ(entry.message, u"已安装 5 个内置默认图标到图标库。"_s);
    EXPECT_FALSE(entry.appName);
    EXPECT_FALSE(entry.bundleIdentifier);
    EXPECT_EQ(store().loadOperationLog(), s.operationLog());
    EXPECT_EQ(s.libraryItems().size(), 5);
    EXPECT_EQ(s.libraryItems(), store().loadLibraryItems());
    EXPECT_FALSE(s.successMessage());
    EXPECT_FALSE(s.lastErrorMessage());

    // Nothing is left to install, so the second scan adds neither library items nor a log entry.
    scan();
    EXPECT_EQ(s.operationLog().size(), 1);
    EXPECT_EQ(s.libraryItems().size(), 5);
}

TEST_F(AppStateScanTest, AFailedDefaultIconInstallationIsLoggedAndTheScanGoesOn)
{
    defaultLibraryIcons(2);
    // A file where the folder belongs makes the installation fail without depending on the user's
    // permissions.
    temp.writeFile(u"support/LibraryIcons"_s, "not a folder");
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    AppState &s = state();
    scan();
    ASSERT_EQ(s.operationLog().size(), 1);
    const OperationLogEntry entry = s.operationLog().first();
    EXPECT_EQ(entry.action, OperationLogAction::importLibrary);
    EXPECT_EQ(entry.result, OperationLogResult::failure);
    EXPECT_TRUE(entry.message.startsWith(u"安装内置默认图标失败："_s)) << entry.message.toStdString();
    // Longer than the prefix alone, so some text about the failure has to follow it.
    EXPECT_GT(entry.message.size(), u"安装内置默认图标失败："_s.size());
    EXPECT_FALSE(s.lastErrorMessage());
    EXPECT_EQ(s.apps().size(), 1);
}

// The built-in order is glass-minimal, black-mono, color-round. An installed black-mono removes
// the built-in one but does not take its place in the middle: packages come after the built-in
// themes, here Aurora and then My Black.
TEST_F(AppStateScanTest, InstalledPackagesFollowTheBuiltInThemesTheyDoNotReplace)
{
    themePackage(u"support/Themes/black-mono.icontheme"_s, u"black-mono"_s, u"My Black"_s,
                 {{u"com.example.alpha"_s, u"Alpha"_s}});
    themePackage(u"support/Themes/aurora.icontheme"_s, u"aurora"_s, u"Aurora"_s,
                 {{u"com.example.alpha"_s, u"Alpha"_s}});
    AppState &s = state();
    // No theme has this id, so the selection falls back to the first theme in the list once the
    // themes are loaded.
    s.setSelectedThemeID(u"gone"_s);
    scan();
    EXPECT_EQ(themeIDs(), (QStringList{u"glass-minimal"_s, u"color-round"_s, u"aurora"_s, u"black-mono"_s}));
    EXPECT_EQ(s.themes().at(3).name, u"My Black"_s);
    EXPECT_EQ(s.selectedThemeID(), u"glass-minimal"_s);

    s.selectTheme(s.themes().at(2));
    scan();
    EXPECT_EQ(s.selectedThemeID(), u"aurora"_s);
}

TEST_F(AppStateScanTest, BundledPackagesAreInstalledAgainWhenDeleted)
{
    themePackage(u"resources/BundledThemes/bundled.icontheme"_s, u"bundled-one"_s, u"Bundled"_s,
                 {{u"com.example.alpha"_s, u"Alpha"_s}});
    AppState &s = state();
    s.loadThemes();
    EXPECT_TRUE(themeIDs().contains(u"bundled-one"_s));
    // The installed folder is named after the id, bundled-one, and not after the resource folder,
    // bundled.icontheme.
    const QString installed = supportDirectory + u"/Themes/bundled-one.icontheme"_s;
    ASSERT_TRUE(QFileInfo(installed).isDir());
    ASSERT_TRUE(QDir(installed).removeRecursively());
    s.loadThemes();
    EXPECT_TRUE(themeIDs().contains(u"bundled-one"_s));
    EXPECT_TRUE(QFileInfo(installed).isDir());
    // Installing bundled themes successfully leaves no log entry, unlike the default icons, which
    // write one.
    EXPECT_TRUE(s.operationLog().isEmpty());
}

TEST_F(AppStateScanTest, AFailedBundledThemeInstallationIsLoggedAndLoadingGoesOn)
{
    themePackage(u"resources/BundledThemes/bundled.icontheme"_s, u"bundled-one"_s, u"Bundled"_s,
                 {{u"com.example.alpha"_s, u"Alpha"_s}});
    temp.writeFile(u"support/Themes"_s, "not a folder");
    AppState &s = state();
    scan();
    EXPECT_EQ(themeIDs(), (QStringList{u"glass-minimal"_s, u"black-mono"_s, u"color-round"_s}));
    ASSERT_EQ(s.operationLog().size(), 1);
    const OperationLogEntry entry = s.operationLog().first();
    EXPECT_EQ(entry.action, OperationLogAction::importTheme);
    EXPECT_EQ(entry.result, OperationLogResult::failure);
    EXPECT_TRUE(entry.message.startsWith(u"安装内置主题失败："_s)) << entry.message.toStdString();
    EXPECT_FALSE(s.lastErrorMessage());
}

// Records are read once the walk is done: a replacement confirmed meanwhile stays in the list.
TEST_F(AppStateScanTest, AReplacementConfirmedDuringAScanIsMerged)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    const AppIconRecord target = *listed(u"com.example.alpha"_s);
    const QString image = png(u"blue.png"_s, Qt::blue);

    // The merge waits for the event loop, so the confirmation that follows at once is stored
    // before the records are read, even if the walk has already ended.
    const QFuture<void> rescan = s.scanApplications();
    s.confirmIconReplacement(PendingIconReplacement(target, image, IconApplier::loadImage(image)));
    ASSERT_TRUE(s.successMessage());
    ASSERT_TRUE(waitForFuture(rescan));

    const std::optional<AppIconRecord> merged = listed(u"com.example.alpha"_s);
    ASSERT_TRUE(merged);
    ASSERT_TRUE(merged->replacement);
    EXPECT_EQ(merged->replacement, storedRecord(u"com.example.alpha"_s));
    EXPECT_EQ(merged->compatibility, CompatibilityStatus::mayNeedRefresh);
    EXPECT_TRUE(hasCustomIcon(alpha));
}

TEST_F(AppStateScanTest, OnlyTheLatestScanAppliesItsListAndTheFlagWaitsForTheLastOne)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    AppState &s = state();
    QList<qsizetype> assignedSizes;
    QList<bool> flags;
    // The list has to change while the flag is still up, so a listener that sees the flag fall can
    // rely on the new list.
    QObject::connect(&s, &AppState::appsChanged, &s, [&] {
        EXPECT_TRUE(s.isScanning());
        assignedSizes.append(s.apps().size());
    });
    QObject::connect(&s, &AppState::isScanningChanged, &s, [&] { flags.append(s.isScanning()); });

    const QFuture<void> older = s.scanApplications();
    // The older walk is over; its merge waits for the event loop, which has not run yet.
    WorkerPools::scans().waitForDone();
    app(u"Applications/Beta.app"_s, u"com.example.beta"_s);
    const QFuture<void> newer = s.scanApplications();
    // The future of the dropped scan must finish too, or a caller waiting for it would hang.
    ASSERT_TRUE(waitForFuture(older));
    ASSERT_TRUE(waitForFuture(newer));

    // The older list (one app) was dropped; the flag fell once, when the last scan ended.
    EXPECT_EQ(assignedSizes, (QList<qsizetype>{2}));
    // The signal comes at the start of both scans, although the flag is already up at the second,
    // so a listener can get true twice in a row.
    EXPECT_EQ(flags, (QList<bool>{true, true, false}));
    EXPECT_EQ(s.apps().size(), 2);
    EXPECT_EQ(s.selectedAppID(), s.apps().first().id);
}

// Callers rely on the flag right after the call: even a walk that is over at
// once is merged later, through the event loop. Repeated, as whether a walk
// ends before the call returns is a matter of timing.
TEST_F(AppStateScanTest, AScanWithNothingToFindEndsThroughTheEventLoop)
{
    AppState &s = state();
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const QFuture<void> done = s.scanApplications();
        ASSERT_TRUE(s.isScanning());
        ASSERT_FALSE(done.isFinished());
        ASSERT_TRUE(waitForFuture(done));
        EXPECT_FALSE(s.isScanning());
    }
}

// A log entry that cannot be written is kept in memory only, in front, with nothing trimmed and no message.
TEST_F(AppStateScanTest, ALogEntryThatCannotBeWrittenStaysInMemoryUntilTheNextWrite)
{
    AppState &s = state();
    QList<OperationLogEntry> shown;
    for (int index = 0; index < 200; ++index) {
        OperationLogEntry entry;
        entry.id = QUuid::createUuid();
        entry.action = OperationLogAction::importTheme;
        entry.message = u"早先的记录 %1"_s.arg(index);
        entry.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0), Qt::UTC);
        shown.append(entry);
    }
    s.setOperationLog(shown);
    // A file where the support folder goes: the log cannot be written.
    temp.writeFile(u"support"_s, "not a folder");

    s.refreshIconCache();
    const QString text = u"已请求重启 Dock 和 Finder。图标缓存通常会在几秒内刷新。"_s;
    EXPECT_EQ(s.successMessage(), text);
    EXPECT_FALSE(s.lastErrorMessage());
    ASSERT_EQ(s.operationLog().size(), 201);
    expectNewestLog(s, OperationLogAction::refreshCache, OperationLogResult::success, text);
    EXPECT_EQ(s.operationLog().mid(1), shown);

    // The next write that succeeds shows the stored log: the unsaved entries are gone.
    ASSERT_TRUE(QFile::remove(supportDirectory));
    s.refreshIconCache();
    // Nothing had been stored before, so the log on disk holds just this write, and the list in
    // memory drops from 201 entries to one.
    EXPECT_EQ(s.operationLog().size(), 1);
    EXPECT_EQ(s.operationLog(), store().loadOperationLog());
    EXPECT_FALSE(s.lastErrorMessage());
}

// The window closed while its launch scan still reads bundles: the process
// ends normally, every time. Repeated, as where the workers are when the
// application goes is a matter of timing.
TEST_F(AppStateScanTest, AQuitDuringTheLaunchScanEndsTheProcessNormally)
{
    // Enough bundles to keep the walk busy for a while, so that the child can quit in the middle
    // of it.
    for (int index = 0; index < 300; ++index)
        app(u"Applications/App%1.app"_s.arg(index), u"com.example.app%1"_s.arg(index));
    temp.makeFolder(u"support"_s);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child's path comes from a macro set by the build, and the child works on this test's
        // temporary folder.
        child.start(QStringLiteral(SORVELLA_SCAN_QUIT_CHILD), {temp.path()});
        ASSERT_TRUE(child.waitForFinished(60000));
        // Checked apart from the exit code, because the code means nothing after a crash.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }
}

// Every pool at one thread, then at two, as on a machine with that few CPUs.
class AppStateScanOnFewThreadsTest : public StateFixture, public ::testing::WithParamInterface<int>
{
protected:
    // A scan that waits on its own pool never ends; this short wait fails it.
    static constexpr int timeoutMs = 10000;

    void SetUp() override
    {
        // The limit is set before the test body starts a scan. Both parameters are below the six
        // applications, so work for them cannot all run at once.
        limitEveryPool(GetParam());
        for (int index = 0; index < appCount; ++index)
            app(u"Applications/App%1.app"_s.arg(index), u"com.example.app%1"_s.arg(index));
    }
    // The pools are shared by the whole process, so a limit left in place would reach the tests
    // that run later.
    void TearDown() override { limitEveryPool(0); }

    static constexpr int appCount = 6;
};

TEST_P(AppStateScanOnFewThreadsTest, TheLaunchScanCompletes)
{
    AppState &s = state();
    ASSERT_TRUE(scanAndWait(s, timeoutMs));
    EXPECT_EQ(s.apps().size(), appCount);
}

// The rescan button pressed while the first scan is still walking.
TEST_P(AppStateScanOnFewThreadsTest, TwoOverlappingScansComplete)
{
    AppState &s = state();
    // Neither future is waited for before both scans have started, so with one thread the second
    // scan has to get by while the first may still hold it.
    const QFuture<void> first = s.scanApplications();
    const QFuture<void> second = s.scanApplications();
    ASSERT_TRUE(waitForFuture(first, timeoutMs));
    ASSERT_TRUE(waitForFuture(second, timeoutMs));
    EXPECT_FALSE(s.isScanning());
    EXPECT_EQ(s.apps().size(), appCount);
}

// The endings /0 and /1 in the test names are indexes: /0 runs with one thread, /1 with two.
INSTANTIATE_TEST_SUITE_P(Threads, AppStateScanOnFewThreadsTest, ::testing::Values(1, 2));

} // namespace

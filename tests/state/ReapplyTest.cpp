#include "platform/DiskFlush.h"
#include "services/ConfigurationStoreError.h"
#include "services/IconApplierError.h"
#include "state/AppState.h"

#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Taken from the error's own description so that the tests built on it follow its wording.
// OneMissingCopyGivesTheExactPartialText spells the same text out, so a changed wording still
// shows up there.
const QString missingIconText = ConfigurationStoreError::description(ConfigurationStoreError::Code::missingStoredIcon);
const QString noSavedConfigurationText = u"当前没有已保存的图标配置。"_s;

class ReapplyTest : public StateFixture
{
protected:
    // An installed application "App<n>" with a saved record; its stored copy
    // has the colour when one is given, and is missing otherwise.
    QString appWithRecord(int n, std::optional<QColor> copyColor,
                          IconReplacementSource source = IconReplacementSource::custom)
    {
        const QString identifier = u"com.example.app"_s + QString::number(n);
        const QString path = app(u"Applications/App"_s + QString::number(n) + u".app"_s, identifier, Qt::red);
        IconReplacement saved = record(identifier, path, source);
        // The version and path are deliberately out of date. Tests that later find "1.0" and the
        // real bundle path know that re-applying rewrote the record and did not just leave it
        // alone.
        saved.appVersion = u"0.9"_s;
        saved.appPath = u"/old/place/App.app"_s;
        if (copyColor) {
            saved.iconFileName = ConfigurationStore(store()).copyIconIntoStore(
                png(u"copy-"_s + QString::number(n) + u".png"_s, *copyColor), identifier);
        } else {
            // No file of this name is created. The counts test recognises the failing applications
            // by the "-deleted.png" ending, so the two must change together.
            saved.iconFileName = identifier + u"-deleted.png"_s;
        }
        ConfigurationStore(store()).saveReplacement(saved);
        return path;
    }
};

// One row of the counts test. The result is stated in the row and not worked out from the counts,
// so the test doesn't repeat the rule it is checking.
struct ReapplyAllCase
{
    int succeeding;
    int missing;
    OperationLogResult result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReapplyAllCase &c, std::ostream *out)
{
    *out << c.succeeding << " succeeding, " << c.missing << " missing";
}

// WithParamInterface is used because the fixture already brings in the GoogleTest base class;
// TestWithParam would bring it in a second time.
class ReapplyAllCountsTest : public ReapplyTest, public ::testing::WithParamInterface<ReapplyAllCase>
{
};

TEST_P(ReapplyAllCountsTest, ReportsTheCountsAndAtMostThreeDetails)
{
    const ReapplyAllCase c = GetParam();
    // Runs on through both loops so that no identifier repeats. With 1 succeeding and 5 missing,
    // App1 has a copy and App2 to App6 have none.
    int n = 0;
    for (int i = 0; i < c.succeeding; ++i)
        appWithRecord(++n, QColor(Qt::blue));
    for (int i = 0; i < c.missing; ++i)
        appWithRecord(++n, std::nullopt);
    scan();

    state().reapplyAll();

    QStringList details;
    // The expected details are gathered in the order of the state's list, not in the order of
    // creation, because the message names the failures in list order.
    for (const AppIconRecord &listedApp : state().apps()) {
        if (!listedApp.replacement || listedApp.replacement->iconFileName->endsWith(u"-deleted.png"_s)) {
            details.append(listedApp.name + u"："_s + missingIconText);
            continue;
        }
        EXPECT_EQ(shownColor(listedApp.path), QColor(Qt::blue));
    }
    ASSERT_EQ(details.size(), c.missing);
    // Takes at most three details, while the count in the message stays complete: with 5 missing
    // the text says 5 failed but explains only the first three.
    const QString joined = details.mid(0, 3).join(u"；"_s);
    // One success is enough to make the outcome a success message, even with more failures than
    // successes. The error message is set only when nothing at all could be re-applied, and the
    // two are never set together here.
    if (c.succeeding == 0) {
        const QString text = u"重新应用失败："_s + joined;
        EXPECT_EQ(state().lastErrorMessage(), text);
        EXPECT_FALSE(state().successMessage());
        expectNewestLog(state(), OperationLogAction::reapplyAll, c.result, text);
    } else {
        const QString text = u"已重新应用 "_s + QString::number(c.succeeding) + u" 个图标，失败 "_s
                             + QString::number(c.missing) + u" 个。"_s
                             + (joined.isEmpty() ? QString() : u" 失败详情："_s + joined);
        EXPECT_EQ(state().successMessage(), text);
        EXPECT_FALSE(state().lastErrorMessage());
        expectNewestLog(state(), OperationLogAction::reapplyAll, c.result, text);
    }
    // Re-applying starts no process through the runner, so Dock and Finder are not restarted by
    // it.
    EXPECT_TRUE(runner->runs.isEmpty());
}

// The rows cover no failure, fewer failures than the detail limit, more than the limit, and
// nothing but failures.
INSTANTIATE_TEST_SUITE_P(Outcomes, ReapplyAllCountsTest,
                         ::testing::Values(ReapplyAllCase{2, 0, OperationLogResult::success},
                                           ReapplyAllCase{1, 1, OperationLogResult::partial},
                                           ReapplyAllCase{1, 5, OperationLogResult::partial},
                                           ReapplyAllCase{0, 2, OperationLogResult::failure}),
                         [](const ::testing::TestParamInfo<ReapplyAllCase> &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // printed form with its comma and spaces can't serve. The third row
                             // becomes succeeding1_missing5.
                             return "succeeding" + std::to_string(info.param.succeeding) + "_missing"
                                    + std::to_string(info.param.missing);
                         });

TEST_F(ReapplyTest, OneMissingCopyGivesTheExactPartialText)
{
    appWithRecord(1, QColor(Qt::blue));
    appWithRecord(2, std::nullopt);
    scan();
    state().reapplyAll();
    EXPECT_EQ(state().successMessage(),
              u"已重新应用 1 个图标，失败 1 个。 失败详情：App2：保存的图标文件不存在，请重新选择图标或导入备份。"_s);
}

TEST_F(ReapplyTest, ReapplyAllRefreshesEachRecordFromTheFileAndMarksOnlySupportedOnes)
{
    const QString first = appWithRecord(1, QColor(Qt::blue), IconReplacementSource::theme);
    const QString second = appWithRecord(2, QColor(Qt::green));
    scan();
    // The first one is "supported" in the list, the second "unknown".
    QList<AppIconRecord> apps = state().apps();
    // The two statuses tell the outcomes apart: supported turns into mayNeedRefresh, while unknown
    // stays as it is. Re-applying a single application marks it even when it was unknown.
    apps[0].compatibility = CompatibilityStatus::supported;
    apps[1].compatibility = CompatibilityStatus::unknown;
    const IconReplacement savedSecond = *storedRecord(u"com.example.app2"_s);
    // The list's copy of the record is stale; the file is what counts.
    apps[1].replacement->displayName = u"过时"_s;
    state().setApps(apps);
    // One second of slack lets a time stored in whole seconds pass: a run at 10:00:05.7 saved as
    // 10:00:05 is still later than 10:00:04.7.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    state().reapplyAll();

    EXPECT_EQ(state().successMessage(), u"已重新应用 2 个图标，失败 0 个。"_s);
    for (const auto &[identifier, path] : {std::pair{u"com.example.app1"_s, first}, std::pair{u"com.example.app2"_s, second}}) {
        SCOPED_TRACE(identifier.toStdString());
        const std::optional<IconReplacement> refreshed = storedRecord(identifier);
        ASSERT_TRUE(refreshed);
        EXPECT_EQ(refreshed->appPath, path);
        EXPECT_EQ(refreshed->appVersion, u"1.0"_s);
        ASSERT_TRUE(refreshed->appModificationDate);
        // secsTo is negative when the file's time is the earlier one, hence the absolute value; a
        // second either way is accepted.
        EXPECT_LE(qAbs(refreshed->appModificationDate->secsTo(QFileInfo(path).lastModified())), 1);
        EXPECT_GE(refreshed->appliedAt, before);
        const AppIconRecord listedApp = *listed(identifier);
        ASSERT_TRUE(listedApp.replacement);
        EXPECT_EQ(*listedApp.replacement, refreshed);
        EXPECT_EQ(listedApp.lastAppliedAt, listedApp.replacement->appliedAt);
    }
    // The stale name put into the list must not reach the file, which would happen if the record
    // were saved from the list's copy.
    EXPECT_EQ(storedRecord(u"com.example.app2"_s)->displayName, savedSecond.displayName);
    EXPECT_EQ(listed(u"com.example.app1"_s)->compatibility, CompatibilityStatus::mayNeedRefresh);
    EXPECT_EQ(listed(u"com.example.app1"_s)->appliedThemeName, u"Black Mono"_s);
    EXPECT_EQ(listed(u"com.example.app2"_s)->compatibility, CompatibilityStatus::unknown);
    EXPECT_FALSE(listed(u"com.example.app2"_s)->appliedThemeName);
    EXPECT_EQ(shownColor(second), QColor(Qt::green));
}

TEST_F(ReapplyTest, RecordsOnlyOfRemovedApplicationsMeanNothingToReapply)
{
    ConfigurationStore(store()).saveReplacement(record(u"com.example.removed"_s, u"/gone/Removed.app"_s));
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    state().reapplyAll();
    EXPECT_EQ(state().lastErrorMessage(), noSavedConfigurationText);
    // Running the operation with nothing to re-apply is logged as a failure, whereas merely
    // requesting it shows the same text and logs nothing.
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::failure, noSavedConfigurationText);
}

TEST_F(ReapplyTest, RecordWithoutStoredCopyFailsInBothReapplies)
{
    const QString path = app(u"Applications/App1.app"_s, u"com.example.app1"_s);
    // Differs from a record that names a deleted file, yet ends in the same missing-icon text.
    const IconReplacement saved = record(u"com.example.app1"_s, path); // names no icon copy
    ConfigurationStore(store()).saveReplacement(saved);
    scan();
    const AppIconRecord listedApp = *listed(u"com.example.app1"_s);

    state().reapplyAll();
    const QString allText = u"重新应用失败：App1："_s + missingIconText;
    EXPECT_EQ(state().lastErrorMessage(), allText);
    EXPECT_FALSE(state().successMessage());
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::failure, allText);
    EXPECT_EQ(storedRecord(u"com.example.app1"_s), saved);
    EXPECT_EQ(state().apps().first(), listedApp);

    state().reapply(listedApp);
    const QString oneText = u"重新应用 App1 失败："_s + missingIconText;
    EXPECT_EQ(state().lastErrorMessage(), oneText);
    // Re-applying one application is logged under the same action as re-applying all; the entry is
    // told apart by the application it carries.
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::failure, oneText, listedApp);
    EXPECT_EQ(storedRecord(u"com.example.app1"_s), saved);
    EXPECT_EQ(state().apps().first(), listedApp);
    EXPECT_FALSE(hasCustomIcon(path));
}

TEST_F(ReapplyTest, ReapplyOneSetsTheCopyAndMarksTheApplicationWhateverItsStatus)
{
    const QString path = appWithRecord(1, QColor(Qt::blue));
    scan();
    QList<AppIconRecord> apps = state().apps();
    apps[0].compatibility = CompatibilityStatus::unknown;
    state().setApps(apps);

    state().reapply(apps[0]);

    const QString text = u"已重新应用 App1 的图标。"_s;
    EXPECT_EQ(state().successMessage(), text);
    EXPECT_FALSE(state().lastErrorMessage());
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::success, text, apps[0]);
    EXPECT_EQ(shownColor(path), QColor(Qt::blue));
    const AppIconRecord listedApp = *listed(u"com.example.app1"_s);
    EXPECT_EQ(listedApp.compatibility, CompatibilityStatus::mayNeedRefresh);
    ASSERT_TRUE(listedApp.replacement);
    EXPECT_EQ(*listedApp.replacement, storedRecord(u"com.example.app1"_s));
    EXPECT_EQ(listedApp.replacement->appPath, path);
    EXPECT_EQ(listedApp.replacement->appVersion, u"1.0"_s);
}

TEST_F(ReapplyTest, ReapplyOneUsesTheRecordOnDiskNotTheOneInTheList)
{
    const QString path = appWithRecord(1, QColor(Qt::blue));
    scan();
    const AppIconRecord listedApp = *listed(u"com.example.app1"_s);
    // As after a backup import that has not been rescanned yet: a theme record with a green copy.
    IconReplacement imported = record(u"com.example.app1"_s, path, IconReplacementSource::theme);
    // The store now holds a second copy, green, while the list still points at the blue one. The
    // colour shown afterwards tells which record was used.
    imported.iconFileName =
        ConfigurationStore(store()).copyIconIntoStore(png(u"imported.png"_s, Qt::green), u"com.example.app1"_s);
    ConfigurationStore(store()).saveReplacement(imported);

    state().reapply(listedApp);

    EXPECT_EQ(state().successMessage(), u"已重新应用 App1 的图标。"_s);
    EXPECT_EQ(shownColor(path), QColor(Qt::green));
    const std::optional<IconReplacement> saved = storedRecord(u"com.example.app1"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->source, IconReplacementSource::theme);
    EXPECT_EQ(saved->displayName, imported.displayName);
    EXPECT_EQ(saved->themeID, imported.themeID);
    EXPECT_EQ(saved->iconFileName, imported.iconFileName);
    EXPECT_EQ(listed(u"com.example.app1"_s)->appliedThemeName, imported.displayName);
}

TEST_F(ReapplyTest, ReapplyOneWithoutSavedRecordReportsAndLogsNothingElse)
{
    const QString path = appWithRecord(1, QColor(Qt::blue));
    app(u"Applications/Plain.app"_s, u"com.example.plain"_s);
    scan();
    const AppIconRecord withRecord = *listed(u"com.example.app1"_s);
    const AppIconRecord plain = *listed(u"com.example.plain"_s);
    // The record was removed on disk since the scan.
    ConfigurationStore(store()).removeReplacement(u"com.example.app1"_s);

    // Two ways to have no record: one application never had any, the other still shows one in the
    // list though the disk has none.
    for (const AppIconRecord &target : {plain, withRecord}) {
        SCOPED_TRACE(target.name.toStdString());
        // Cleared so that the second pass can't succeed on the message left by the first.
        state().setLastErrorMessage(std::nullopt);
        state().reapply(target);
        EXPECT_EQ(state().lastErrorMessage(), u"这个应用没有已保存的图标配置。"_s);
        EXPECT_FALSE(state().successMessage());
        EXPECT_TRUE(state().operationLog().isEmpty());
    }
    EXPECT_FALSE(hasCustomIcon(path));
    EXPECT_FALSE(storedRecord(u"com.example.app1"_s));
}

TEST_F(ReapplyTest, ReapplyOneOfAnApplicationNoLongerListedStillSavesTheRecord)
{
    const QString path = appWithRecord(1, QColor(Qt::blue));
    scan();
    AppIconRecord stale = *listed(u"com.example.app1"_s);
    // Only the id changes, so no list entry matches, while the bundle identifier still leads to
    // the record on disk. The record is therefore refreshed and the list stays exactly as it was.
    stale.id = u"com.example.app1|/before/the/rescan/App1.app"_s;
    const QList<AppIconRecord> apps = state().apps();

    state().reapply(stale);

    const QString text = u"已重新应用 App1 的图标。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::success, text, stale);
    EXPECT_EQ(storedRecord(u"com.example.app1"_s)->appPath, path);
    EXPECT_EQ(state().apps(), apps);
}

TEST_F(ReapplyTest, RequestReapplyAllAsksOnlyWhenSomethingIsSaved)
{
    app(u"Applications/Plain.app"_s, u"com.example.plain"_s);
    scan();
    state().requestReapplyAll();
    EXPECT_EQ(state().lastErrorMessage(), noSavedConfigurationText);
    EXPECT_FALSE(state().isReapplyConfirmationPresented());
    EXPECT_TRUE(state().operationLog().isEmpty());

    appWithRecord(1, QColor(Qt::blue));
    scan();
    state().requestReapplyAll();
    EXPECT_TRUE(state().isReapplyConfirmationPresented());
    EXPECT_FALSE(state().lastErrorMessage()); // the rescan cleared it and the request set nothing
    EXPECT_TRUE(state().operationLog().isEmpty());
    // Re-applying leaves the flag to the dialog.
    state().reapplyAll();
    EXPECT_TRUE(state().isReapplyConfirmationPresented());
}

TEST_F(ReapplyTest, OrphanCleanupRemovesOnlyRecordsOfRemovedApplications)
{
    const QString installed = appWithRecord(1, QColor(Qt::blue));
    ConfigurationStore(store()).saveReplacement(record(u"com.example.removed.b"_s, u"/gone/B.app"_s));
    IconReplacement withCopy = record(u"com.example.removed.a"_s, u"/gone/A.app"_s);
    withCopy.iconFileName =
        ConfigurationStore(store()).copyIconIntoStore(png(u"orphan.png"_s, Qt::gray), withCopy.bundleIdentifier);
    ConfigurationStore(store()).saveReplacement(withCopy);
    scan();
    // Includes the orphan's own copy, so the later comparison shows that cleanup removes records
    // but leaves their icon files.
    const QStringList copies = storedIconFiles();

    state().requestOrphanCleanup();
    EXPECT_TRUE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_TRUE(state().operationLog().isEmpty());

    state().cleanupOrphanedReplacements();
    const QString text = u"已清理 2 条孤立配置，保留的图标文件和备份未受影响。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::cleanupOrphaned, OperationLogResult::success, text);
    // Cleanup lowers its own confirmation flag, unlike reapplyAll, which leaves its flag to the
    // dialog.
    EXPECT_FALSE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_EQ(store().loadReplacements().keys(), QStringList{u"com.example.app1"_s});
    EXPECT_EQ(storedIconFiles(), copies);
}

TEST_F(ReapplyTest, OrphanCleanupThatCannotRemoveShowsTheShortfallAndLogsTheCount)
{
    ConfigurationStore(store()).saveReplacement(record(u"com.example.removed.a"_s, u"/gone/A.app"_s));
    ConfigurationStore(store()).saveReplacement(record(u"com.example.removed.b"_s, u"/gone/B.app"_s));
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    // Set by hand because no request is made here; otherwise the later check that the flag is down
    // would prove nothing.
    state().setIsOrphanCleanupConfirmationPresented(true);
    // The automatic backup goes into its own folder, which stays writable.
    ASSERT_TRUE(QDir().mkpath(store().backupsDirectory()));
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder unwritable";

    state().cleanupOrphanedReplacements();

    // The user sees the shortfall as an error, 0 of 2, while the log keeps the usual cleanup
    // sentence with a count of 0 and marks it partial.
    EXPECT_EQ(state().lastErrorMessage(), u"孤立配置清理不完整：成功 0 条，共 2 条。"_s);
    EXPECT_FALSE(state().successMessage());
    expectNewestLog(state(), OperationLogAction::cleanupOrphaned, OperationLogResult::partial,
                    u"已清理 0 条孤立配置，保留的图标文件和备份未受影响。"_s);
    EXPECT_FALSE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_EQ(store().loadReplacements().size(), 2);
}

TEST_F(ReapplyTest, NoOrphanedRecord)
{
    appWithRecord(1, QColor(Qt::blue));
    scan();
    state().requestOrphanCleanup();
    EXPECT_EQ(state().lastErrorMessage(), u"当前没有找不到目标应用的历史配置。"_s);
    EXPECT_FALSE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_TRUE(state().operationLog().isEmpty());

    // Called directly, cleanup with nothing to remove is a success with a count of 0; only the
    // request treats it as an error.
    state().cleanupOrphanedReplacements();
    const QString text = u"已清理 0 条孤立配置，保留的图标文件和备份未受影响。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::cleanupOrphaned, OperationLogResult::success, text);
    EXPECT_EQ(store().loadReplacements().size(), 1);
}

TEST_F(ReapplyTest, RefreshingTheIconCacheRestartsDockThenFinder)
{
    state().refreshIconCache();
    const QString text = u"已请求重启 Dock 和 Finder。图标缓存通常会在几秒内刷新。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::refreshCache, OperationLogResult::success, text);
    EXPECT_EQ(runner->runs, (QList<RecordingProcessRunner::Run>{{u"/usr/bin/killall"_s, {u"Dock"_s}},
                                                                 {u"/usr/bin/killall"_s, {u"Finder"_s}}}));

    // Emptied so that the count at the end covers the second refresh alone.
    runner->runs.clear();
    // Dock's restart goes through and Finder's fails, so both attempts are recorded and one
    // failure is enough to fail the refresh.
    runner->failingArgument = u"Finder"_s;
    state().refreshIconCache();
    const QString failure = u"刷新 Dock/Finder 失败："_s + runner->failureText;
    EXPECT_EQ(state().lastErrorMessage(), failure);
    EXPECT_EQ(state().successMessage(), text); // left as it was
    expectNewestLog(state(), OperationLogAction::refreshCache, OperationLogResult::failure, failure);
    EXPECT_EQ(runner->runs.size(), 2);
}

// A re-apply that cannot set the icon has changed nothing, and its journal
// goes with it.
TEST_F(ReapplyTest, ReapplyOneOntoAReadOnlyBundleFailsAndLeavesNoJournal)
{
    const QString path = appWithRecord(1, QColor(Qt::blue));
    scan();
    makeReadOnly(path);
    const AppIconRecord app = *listed(u"com.example.app1"_s);

    state().reapply(app);

    EXPECT_EQ(state().lastErrorMessage(), u"重新应用 "_s + app.name + u" 失败："_s
                                              + IconApplierError(IconApplierError::Code::applyFailed).description());
    EXPECT_FALSE(hasCustomIcon(path));
    EXPECT_FALSE(QFileInfo::exists(supportDirectory + u"/run-journal.json"_s));
}

// The icons re-apply all sets stay set when its one records write fails: it
// counts them as the success text says, as the records still name the copies
// shown, and the next start dates the records.
TEST_F(ReapplyTest, ReapplyAllWhoseRecordsCannotBeWrittenCountsTheIconsItSet)
{
    const QStringList paths{appWithRecord(1, QColor(Qt::blue)), appWithRecord(2, QColor(Qt::green))};
    scan();
    ASSERT_EQ(state().reapplyCandidates().size(), 2);
    {
        const QString recordsFile = store().replacementsURL();
        const ScopedFlushFault fault([&recordsFile](FlushTarget target, const QString &path) {
            return target == FlushTarget::fileContent && path == recordsFile ? ENOSPC : 0;
        });
        state().reapplyAll();
    }

    const QString text = u"已重新应用 2 个图标，失败 0 个。"_s;
    EXPECT_EQ(state().successMessage(), text);
    EXPECT_FALSE(state().lastErrorMessage());
    expectNewestLog(state(), OperationLogAction::reapplyAll, OperationLogResult::success, text);
    EXPECT_EQ(shownColor(paths.at(0)), QColor(Qt::blue));
    EXPECT_EQ(shownColor(paths.at(1)), QColor(Qt::green));
    for (const QString &identifier : {u"com.example.app1"_s, u"com.example.app2"_s})
        EXPECT_EQ(listed(identifier)->replacement, storedRecord(identifier));
    EXPECT_TRUE(QFileInfo::exists(supportDirectory + u"/run-journal.json"_s));

    AppState restarted(services(), panels);
    ASSERT_TRUE(scanAndWait(restarted));
    EXPECT_TRUE(restarted.reapplyCandidates().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(supportDirectory + u"/run-journal.json"_s));
}

} // namespace

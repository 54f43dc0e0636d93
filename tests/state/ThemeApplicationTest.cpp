#include "platform/DiskFlush.h"
#include "services/IconApplier.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemePackageStore.h"
#include "state/AppState.h"
#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// The tests rely on black-mono and glass-minimal covering all three of these identifiers; the
// counts in the expected messages depend on it.
const QString chrome = u"com.google.Chrome"_s;
const QString slack = u"com.tinyspeck.slackmacgap"_s;
const QString spotify = u"com.spotify.client"_s;

// Expected when a run changed no application at all. Once at least one was changed, a failure
// gives a rollback message with counts instead.
const QString nothingAppliedText = u"这套主题没有成功应用到任何应用。请检查权限或换一个应用单独测试。"_s;

class ThemeApplicationTest : public StateFixture
{
protected:
    // Chrome, Slack and Spotify in "/Applications", listed in that order.
    void makeThreeApps()
    {
        // This only creates the bundles. The state learns of them at the next scan, so a test can
        // still add earlier records first. Red sets the original icons apart from the yellow and
        // green ones used later.
        chromePath = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
        slackPath = app(u"Applications/Slack.app"_s, slack, Qt::red);
        spotifyPath = app(u"Applications/Spotify.app"_s, spotify, Qt::red);
    }

    // An earlier custom replacement: its copy in "Icons", its record and the icon on the bundle.
    IconReplacement giveEarlierCustomIcon(const QString &bundleIdentifier, const QString &bundlePath,
                                          const QColor &color)
    {
        // Works through the services, not through AppState, so a scan has to follow before the
        // list knows the icon. The copy is stored first because the record needs the file name it
        // returns; a rollback later depends on that copy.
        const QString source = png(u"earlier-"_s + bundleIdentifier + u".png"_s, color);
        IconReplacement earlier = record(bundleIdentifier, bundlePath);
        earlier.iconFileName = store().copyIconIntoStore(source, bundleIdentifier);
        ConfigurationStore(store()).saveReplacement(earlier);
        IconApplier(workspace()).applyIcon(source, bundlePath);
        return earlier;
    }

    // The plan stays pending in the state and a copy is returned. ASSERT cannot be used in a
    // function that returns a value, so a missing plan is recorded as a failure and replaced by an
    // empty one instead of being dereferenced.
    ThemeApplicationPlan preparedPlan(const IconTheme &theme)
    {
        state().prepareThemeApplication(theme);
        EXPECT_TRUE(state().pendingThemePlan());
        return state().pendingThemePlan().value_or(ThemeApplicationPlan(theme, {}, {}, {}));
    }

    // Keeps the order of the list, so comparing the result also checks how the applications are
    // sorted.
    static QStringList identifiers(const QList<AppIconRecord> &apps)
    {
        QStringList result;
        for (const AppIconRecord &app : apps)
            result.append(app.bundleIdentifier);
        return result;
    }

    // Hidden entries are included, so a temporary file left by a failed write would be noticed
    // too.
    QStringList entriesOfSupport() const
    {
        return QDir(supportDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString chromePath;
    QString slackPath;
    QString spotifyPath;
};

TEST_F(ThemeApplicationTest, ThemeMatchingNoInstalledApplicationStoresNoPlan)
{
    // The theme does not cover this identifier, so preparation itself reports the error. The log
    // stays empty because nothing was confirmed.
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    state().prepareThemeApplication(builtInTheme(u"glass-minimal"_s));
    EXPECT_EQ(state().lastErrorMessage(), u"这套主题暂时没有匹配到本机应用。"_s);
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().pendingThemePlan());
    EXPECT_TRUE(state().operationLog().isEmpty());
}

TEST_F(ThemeApplicationTest, PlanSortsMatchingApplicationsByStatus)
{
    // One application for each outcome: writable Chrome is applicable, read-only Slack and Spotify
    // need permission, and Pages below the system root is protected. Tool matches no theme entry
    // and must appear in none of the lists.
    app(u"Applications/Chrome.app"_s, chrome);
    makeReadOnly(app(u"Applications/Slack.app"_s, slack));
    makeReadOnly(app(u"home/Applications/Spotify.app"_s, spotify));
    app(u"System/Applications/Pages.app"_s, u"com.apple.iWork.Pages"_s);
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();

    state().prepareThemeApplication(builtInTheme(u"black-mono"_s));
    ASSERT_TRUE(state().pendingThemePlan());
    const ThemeApplicationPlan plan = *state().pendingThemePlan();
    EXPECT_EQ(plan.theme.id, u"black-mono"_s);
    EXPECT_EQ(identifiers(plan.applicableApps), QStringList{chrome});
    EXPECT_EQ(identifiers(plan.permissionApps), (QStringList{slack, spotify}));
    EXPECT_EQ(identifiers(plan.protectedApps), QStringList{u"com.apple.iWork.Pages"_s});
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(state().successMessage());
    EXPECT_TRUE(state().operationLog().isEmpty());

    // A second preparation replaces the pending plan with a fresh one.
    state().prepareThemeApplication(builtInTheme(u"black-mono"_s));
    ASSERT_TRUE(state().pendingThemePlan());
    // The theme and the applications are the same both times, so the id is what tells the two
    // plans apart.
    EXPECT_NE(state().pendingThemePlan()->id, plan.id);
}

TEST_F(ThemeApplicationTest, BuiltInThemeDrawsEveryIconRecordsItAndRestartsDockAndFinder)
{
    makeThreeApps();
    // Spotify starts with a custom icon and record, so the run also covers replacing an earlier
    // record, not just adding new ones.
    giveEarlierCustomIcon(spotify, spotifyPath, Qt::yellow);
    scan();
    const IconTheme &theme = builtInTheme(u"glass-minimal"_s);
    const ThemeApplicationPlan plan = preparedPlan(theme);
    // One second of slack, because the saved dates are kept in whole seconds: a run at 12:00:05.7
    // is saved as 12:00:05, which would lie before an unadjusted start time but lies after
    // 12:00:04.7.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    state().confirmThemeApplication(plan);

    const QString text = u"已应用 Glass Minimal：成功 3 个，失败 0 个。Dock 和 Finder 已刷新。"_s;
    EXPECT_EQ(state().successMessage(), text);
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(state().pendingThemePlan());
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::success, text);
    // The comparison covers the order as well: Dock first, then Finder.
    EXPECT_EQ(runner->runs, (QList<RecordingProcessRunner::Run>{{u"/usr/bin/killall"_s, {u"Dock"_s}},
                                                                 {u"/usr/bin/killall"_s, {u"Finder"_s}}}));

    const ThemeIconRenderer renderer;
    for (const QString &identifier : {chrome, slack, spotify}) {
        SCOPED_TRACE(identifier.toStdString());
        const std::optional<AppIconRecord> listedApp = listed(identifier);
        ASSERT_TRUE(listedApp);
        const QString copyName = identifier + u"-glass-minimal.png"_s;
        const QImage copy(store().storedIconURL(copyName));
        ASSERT_FALSE(copy.isNull());
        EXPECT_EQ(copy.size(), QSize(1024, 1024));
        // Drawn again here to get the expected colour, so the test needs no fixed theme colours.
        // The stored copy and the icon on the bundle are both held against it.
        const QImage drawn = renderer.renderIcon(*listedApp, theme).largestBitmap();
        EXPECT_EQ(BundleFactory::centreColor(copy), BundleFactory::centreColor(drawn));
        EXPECT_EQ(shownColor(listedApp->path), BundleFactory::centreColor(drawn));

        const std::optional<IconReplacement> saved = storedRecord(identifier);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->appPath, listedApp->path);
        EXPECT_EQ(saved->appVersion, u"1.0"_s);
        EXPECT_TRUE(saved->appModificationDate);
        EXPECT_EQ(saved->source, IconReplacementSource::theme);
        EXPECT_EQ(saved->displayName, u"Glass Minimal"_s);
        EXPECT_EQ(saved->themeID, u"glass-minimal"_s);
        EXPECT_EQ(saved->iconFileName, copyName);
        EXPECT_GE(saved->appliedAt, before);
        EXPECT_LE(saved->appliedAt, QDateTime::currentDateTimeUtc());

        ASSERT_TRUE(listedApp->replacement);
        // The list and the store must hold equal records, dates included; otherwise the next scan
        // would change what the user sees.
        EXPECT_EQ(*listedApp->replacement, saved);
        EXPECT_EQ(listedApp->appliedThemeName, u"Glass Minimal"_s);
        EXPECT_EQ(listedApp->lastAppliedAt, listedApp->replacement->appliedAt);
        // Supported ones become "may need refresh"; Spotify already was, and stays so.
        EXPECT_EQ(listedApp->compatibility, CompatibilityStatus::mayNeedRefresh);
    }
}

TEST_F(ThemeApplicationTest, FailedRestartOnlyChangesTheClosingSentence)
{
    app(u"Applications/Chrome.app"_s, chrome);
    app(u"Applications/Slack.app"_s, slack);
    scan();
    // Makes the first of the two restarts fail. The icons are already applied by then, so the run
    // still counts as a success and only the advice at the end of the message differs.
    runner->failingArgument = u"Dock"_s;
    state().confirmThemeApplication(preparedPlan(builtInTheme(u"glass-minimal"_s)));
    const QString text = u"已应用 Glass Minimal：成功 2 个，失败 0 个。请到设置页手动刷新图标缓存。"_s;
    EXPECT_EQ(state().successMessage(), text);
    EXPECT_FALSE(state().lastErrorMessage());
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::success, text);
    EXPECT_EQ(state().operationLog().size(), 1);
    // Finder is not tried once Dock has failed.
    EXPECT_EQ(runner->runs.size(), 1);
}

TEST_F(ThemeApplicationTest, OneFailingApplicationRollsBackEveryChangedOne)
{
    makeThreeApps();
    const IconReplacement earlier = giveEarlierCustomIcon(chrome, chromePath, Qt::yellow);
    scan();
    // Prepared while Slack is still writable, so Slack counts as applicable. Had it been read-only
    // already, it would have been sorted under the permission applications and would not have
    // caused a failure.
    const ThemeApplicationPlan plan = preparedPlan(builtInTheme(u"black-mono"_s));
    // Slack cannot be changed any more by the time the user confirms.
    makeReadOnly(slackPath);

    state().confirmThemeApplication(plan);

    // Of three planned applications Slack fails, which is the 1, and Chrome and Spotify had been
    // changed, which makes the 2.
    const QString text = u"主题应用失败，已回滚 2 个已修改应用；原失败数 1。"_s;
    EXPECT_EQ(state().lastErrorMessage(), text);
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().pendingThemePlan());
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    EXPECT_EQ(state().operationLog().size(), 1);
    // After a rollback neither Dock nor Finder is restarted.
    EXPECT_TRUE(runner->runs.isEmpty());

    // Chrome gets its earlier custom icon and record back.
    EXPECT_EQ(storedRecord(chrome), earlier);
    // Read from the bundle itself, so it shows that the stored copy was really put back and not
    // just the record.
    EXPECT_EQ(shownColor(chromePath), QColor(Qt::yellow));
    const std::optional<AppIconRecord> chromeApp = listed(chrome);
    ASSERT_TRUE(chromeApp);
    EXPECT_EQ(chromeApp->replacement, earlier);
    EXPECT_FALSE(chromeApp->appliedThemeName);
    EXPECT_EQ(chromeApp->lastAppliedAt, earlier.appliedAt);
    // As a scan lists a writable bundle with a record.
    EXPECT_EQ(chromeApp->compatibility, CompatibilityStatus::mayNeedRefresh);

    // Spotify had no record: default icon, no record.
    EXPECT_FALSE(storedRecord(spotify));
    EXPECT_FALSE(hasCustomIcon(spotifyPath));
    const std::optional<AppIconRecord> spotifyApp = listed(spotify);
    ASSERT_TRUE(spotifyApp);
    EXPECT_FALSE(spotifyApp->replacement);
    EXPECT_FALSE(spotifyApp->appliedThemeName);
    EXPECT_FALSE(spotifyApp->lastAppliedAt);
    EXPECT_EQ(spotifyApp->compatibility, CompatibilityStatus::supported);

    // Slack was never changed.
    EXPECT_FALSE(storedRecord(slack));
    EXPECT_FALSE(hasCustomIcon(slackPath));
    // Slack is read-only by now, yet its status is still the one from the scan: a failed attempt
    // does not update it.
    EXPECT_EQ(listed(slack)->compatibility, CompatibilityStatus::supported);

    // The copies drawn during the run stay in "Icons".
    EXPECT_TRUE(storedIconFiles().contains(chrome + u"-black-mono.png"_s));
    EXPECT_TRUE(storedIconFiles().contains(spotify + u"-black-mono.png"_s));
}

TEST_F(ThemeApplicationTest, ApplicationWhoseCopyFailsIsNeverChangedAndTheOthersAreRolledBack)
{
    app(u"Applications/Chrome.app"_s, chrome);
    slackPath = app(u"Applications/Slack.app"_s, slack);
    scan();
    // A folder where Slack's drawn copy goes: storing the copy fails before any bundle changes.
    temp.makeFolder(u"support/Icons/"_s + slack + u"-black-mono.png/taken"_s);

    state().confirmThemeApplication(preparedPlan(builtInTheme(u"black-mono"_s)));

    // Two applications were planned: Slack fails before its bundle is touched and is the 1
    // failure, Chrome was changed and is the 1 rolled back.
    const QString text = u"主题应用失败，已回滚 1 个已修改应用；原失败数 1。"_s;
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(hasCustomIcon(slackPath));
    EXPECT_FALSE(hasCustomIcon(listed(chrome)->path));
    // Chrome had no record before the run, so rolling it back removes the new one and leaves the
    // store without any.
    EXPECT_TRUE(store().loadReplacements().isEmpty());
    EXPECT_EQ(listed(slack)->compatibility, CompatibilityStatus::supported);
    EXPECT_TRUE(runner->runs.isEmpty());
}

TEST_F(ThemeApplicationTest, RunWhoseOnlyApplicationCannotStoreItsCopyChangesNothing)
{
    slackPath = app(u"Applications/Slack.app"_s, slack);
    scan();
    // The name of the copy is taken by a folder, and the "taken" folder inside keeps it from being
    // empty, so neither overwriting nor a plain removal clears the way.
    temp.makeFolder(u"support/Icons/"_s + slack + u"-black-mono.png/taken"_s);

    state().confirmThemeApplication(preparedPlan(builtInTheme(u"black-mono"_s)));

    // One planned application and one failure leave nothing to roll back, so this text is expected
    // and not the one with counts.
    const QString text = nothingAppliedText;
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(hasCustomIcon(slackPath));
    EXPECT_FALSE(storedRecord(slack));
}

// Nothing can be stored, so every application fails before its bundle
// changes, and nothing needs putting back.
TEST_F(ThemeApplicationTest, SupportFolderThatCannotBeWrittenChangesNoBundle)
{
    chromePath = app(u"Applications/Chrome.app"_s, chrome);
    slackPath = app(u"Applications/Slack.app"_s, slack);
    // Created here because the fixture leaves it out, and freeze() needs an existing folder.
    temp.makeFolder(u"support"_s);
    scan();
    const ThemeApplicationPlan plan = preparedPlan(builtInTheme(u"black-mono"_s));
    // Frozen only once the plan exists, so the failure falls in the confirmation. Where the
    // restriction has no effect the test is skipped, since the writes would succeed.
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder refuse writes";

    state().confirmThemeApplication(plan);

    const QString text = nothingAppliedText;
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(hasCustomIcon(chromePath));
    EXPECT_FALSE(hasCustomIcon(slackPath));
    EXPECT_EQ(listed(chrome)->compatibility, CompatibilityStatus::supported);
    EXPECT_FALSE(listed(slack)->replacement);
    // The folder still has no entries at all, so no partial copy or record file was left behind.
    EXPECT_TRUE(entriesOfSupport().isEmpty());
}

TEST_F(ThemeApplicationTest, RunWithoutAnyApplicationChangedReportsThatNothingWasApplied)
{
    // Three ways to reach the same outcome: each attempt fails, the plan offers nothing to
    // attempt, or the planned record is no longer in the list.
    enum class Setup { everyApplicationRefuses, noApplicableApplication, plannedApplicationLeftTheList };
    makeThreeApps();
    scan();
    const IconTheme &theme = builtInTheme(u"color-round"_s);
    // The refusing case runs last because its bundles stay read-only until the fixture is
    // destroyed and would affect the cases after it.
    for (const Setup setup : {Setup::noApplicableApplication, Setup::plannedApplicationLeftTheList,
                              Setup::everyApplicationRefuses}) {
        SCOPED_TRACE(int(setup));
        std::optional<ThemeApplicationPlan> plan;
        switch (setup) {
        case Setup::everyApplicationRefuses:
            // Planned first and made read-only afterwards, so the applications are in the plan and
            // fail during the run.
            plan = preparedPlan(theme);
            makeReadOnly(chromePath);
            makeReadOnly(slackPath);
            makeReadOnly(spotifyPath);
            break;
        case Setup::noApplicableApplication:
            plan = ThemeApplicationPlan(theme, {}, {}, {*listed(chrome)});
            break;
        case Setup::plannedApplicationLeftTheList: {
            // The id joins identifier and path, so this one matches no listed application. The
            // record's path still leads to the real Chrome bundle, which is why the last check in
            // the loop matters: the bundle must stay untouched although it could be reached.
            AppIconRecord gone = *listed(chrome);
            gone.id = chrome + u"|/elsewhere/Chrome.app"_s;
            plan = ThemeApplicationPlan(theme, {gone}, {}, {});
            break;
        }
        }
        // Two of the plans are built by hand and were not pending. Setting the plan here gives the
        // later check that it was cleared something to prove.
        state().setPendingThemePlan(plan);
        // Each round expects the same text, so one left from the round before would hide a missing
        // message.
        state().setLastErrorMessage(std::nullopt);
        const qsizetype logged = state().operationLog().size();

        state().confirmThemeApplication(*plan);

        EXPECT_EQ(state().lastErrorMessage(), nothingAppliedText);
        EXPECT_FALSE(state().successMessage());
        EXPECT_FALSE(state().pendingThemePlan());
        EXPECT_EQ(state().operationLog().size(), logged + 1);
        expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, nothingAppliedText);
        EXPECT_TRUE(runner->runs.isEmpty());
        EXPECT_TRUE(store().loadReplacements().isEmpty());
        EXPECT_FALSE(hasCustomIcon(chromePath));
    }
}

TEST_F(ThemeApplicationTest, MissingEarlierCopyLeavesThatApplicationThemed)
{
    makeThreeApps();
    // The record claims an earlier icon whose copy does not exist. Applying the theme to Chrome
    // still works; going back is what fails.
    IconReplacement earlier = record(chrome, chromePath);
    earlier.iconFileName = u"com.google.Chrome-000000000000.png"_s; // never stored
    ConfigurationStore(store()).saveReplacement(earlier);
    scan();
    const ThemeApplicationPlan plan = preparedPlan(builtInTheme(u"black-mono"_s));
    // Slack's failure is what starts the rollback.
    makeReadOnly(slackPath);

    state().confirmThemeApplication(plan);

    // The 1 counts Chrome, which could not be put back, and not Slack, whose failure came before
    // the rollback.
    const QString text = u"主题应用部分失败，回滚时仍有 1 个应用失败。"_s;
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    // Chrome keeps the theme icon, its theme record and its themed element.
    ASSERT_TRUE(storedRecord(chrome));
    EXPECT_EQ(storedRecord(chrome)->themeID, u"black-mono"_s);
    EXPECT_TRUE(hasCustomIcon(chromePath));
    EXPECT_EQ(listed(chrome)->appliedThemeName, u"Black Mono"_s);
    EXPECT_EQ(listed(chrome)->compatibility, CompatibilityStatus::mayNeedRefresh);
    // Spotify was rolled back as usual.
    EXPECT_FALSE(storedRecord(spotify));
    EXPECT_FALSE(hasCustomIcon(spotifyPath));
    EXPECT_EQ(listed(spotify)->compatibility, CompatibilityStatus::supported);
}

TEST_F(ThemeApplicationTest, PackageThemeSetsThePackageFileAndKeepsACopyOfIt)
{
    chromePath = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    const QString package = themePackage(u"package"_s, u"green-theme"_s, u"Green"_s, {{chrome, u"Chrome"_s}});
    // Imported through a separate store object over the same folders the state uses.
    const IconTheme theme = ThemePackageStore(supportDirectory, resourcesDirectory).importThemePackage(package);
    scan();

    state().confirmThemeApplication(preparedPlan(theme));

    EXPECT_EQ(state().successMessage(), u"已应用 Green：成功 1 个，失败 0 个。Dock 和 Finder 已刷新。"_s);
    EXPECT_EQ(shownColor(chromePath), QColor(Qt::darkGreen));
    const std::optional<IconReplacement> saved = storedRecord(chrome);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->source, IconReplacementSource::theme);
    EXPECT_EQ(saved->displayName, u"Green"_s);
    EXPECT_EQ(saved->themeID, u"green-theme"_s);
    ASSERT_TRUE(saved->iconFileName);
    // Only the beginning of the name is checked: the rest is not the theme's id, as it is for a
    // drawn icon, and the test does not depend on it.
    EXPECT_TRUE(saved->iconFileName->startsWith(chrome + u'-'));
    // Equal bytes show that the package file was copied as it is, neither drawn nor encoded again.
    EXPECT_EQ(bytesOf(store().storedIconURL(*saved->iconFileName)), bytesOf(*theme.iconURL(*listed(chrome))));
    EXPECT_EQ(runner->runs.size(), 2);
}

// A package file that has gone from the installed package fails that application; it is not drawn instead.
TEST_F(ThemeApplicationTest, PackageFileThatIsGoneFailsItsApplication)
{
    chromePath = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    slackPath = app(u"Applications/Slack.app"_s, slack, Qt::red);
    const QString package =
        themePackage(u"package"_s, u"green-theme"_s, u"Green"_s, {{chrome, u"Chrome"_s}, {slack, u"Slack"_s}});
    const IconTheme theme = ThemePackageStore(supportDirectory, resourcesDirectory).importThemePackage(package);
    scan();
    const ThemeApplicationPlan plan = preparedPlan(theme);
    // Removed after planning, so Slack is already among the applicable applications and the loss
    // shows up during the run.
    ASSERT_TRUE(QFile::remove(*theme.iconURL(*listed(slack))));

    state().confirmThemeApplication(plan);

    // Chrome's package file is still there, so Chrome is themed and then rolled back: 1 changed, 1
    // failed.
    const QString text = u"主题应用失败，已回滚 1 个已修改应用；原失败数 1。"_s;
    EXPECT_EQ(state().lastErrorMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, text);
    EXPECT_FALSE(hasCustomIcon(chromePath));
    EXPECT_FALSE(hasCustomIcon(slackPath));
    EXPECT_TRUE(store().loadReplacements().isEmpty());
    EXPECT_TRUE(runner->runs.isEmpty());
}

TEST_F(ThemeApplicationTest, CancellingClearsThePlanAndChangesNothing)
{
    chromePath = app(u"Applications/Chrome.app"_s, chrome);
    scan();
    // Called for the pending plan it leaves in the state; the returned copy is not needed.
    preparedPlan(builtInTheme(u"glass-minimal"_s));
    const QList<AppIconRecord> apps = state().apps();
    state().cancelThemeApplication();
    EXPECT_FALSE(state().pendingThemePlan());
    // Compares the complete records, so a change to any compared field of any application would
    // show.
    EXPECT_EQ(state().apps(), apps);
    EXPECT_FALSE(hasCustomIcon(chromePath));
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_TRUE(state().operationLog().isEmpty());
}

} // namespace

namespace {

// Putting a stored copy back rewrites the bundle's icon file; that must not
// make the bundle look changed from outside, now or after a rescan.
TEST_F(ThemeApplicationTest, ARollbackLeavesNothingLookingModified)
{
    makeThreeApps();
    scan();
    // The first theme gives all three bundles an icon, a stored copy and a record, which is the
    // condition the second run has to return to.
    state().confirmThemeApplication(preparedPlan(builtInTheme(u"glass-minimal"_s)));
    ASSERT_TRUE(state().successMessage());
    // The icon files are kept byte for byte, a stricter measure than the centre colours used
    // elsewhere.
    QMap<QString, QByteArray> themeAIcons;
    for (const QString &path : {chromePath, slackPath, spotifyPath})
        themeAIcons.insert(path, bytesOf(Workspace::customIconPath(path)));
    // Past the second the dates are kept in, and past the tolerance of the comparison.
    QThread::sleep(2);
    const ThemeApplicationPlan plan = preparedPlan(builtInTheme(u"black-mono"_s));
    // Spotify is the one that fails, so Chrome and Slack are themed a second time and then put
    // back.
    makeReadOnly(spotifyPath);

    state().confirmThemeApplication(plan);

    EXPECT_EQ(state().lastErrorMessage(), u"主题应用失败，已回滚 2 个已修改应用；原失败数 1。"_s);
    // The rollback writes the icon files at least two seconds after the first run. Dates saved by
    // that run would no longer fit the bundles, which would then be offered for re-applying.
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
    // Copied before the scan, which renews the list these records are compared with.
    const QList<AppIconRecord> rolledBack = state().apps();
    scan();
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
    // The list and its filters agree with what a scan finds about the rolled-back bundles.
    for (const AppIconRecord &listedBefore : rolledBack) {
        // Spotify became read-only after the last scan, so the rescan may rightly give it another
        // status than the list held.
        if (listedBefore.path == spotifyPath)
            continue;
        SCOPED_TRACE(listedBefore.name.toStdString());
        EXPECT_EQ(listedBefore.compatibility, listed(listedBefore.bundleIdentifier)->compatibility);
        EXPECT_EQ(listedBefore.replacement, listed(listedBefore.bundleIdentifier)->replacement);
    }
    // Spotify is included here: its second attempt failed, so its icon file must still be the one
    // from the first run.
    for (const QString &path : {chromePath, slackPath, spotifyPath}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(bytesOf(Workspace::customIconPath(path)), themeAIcons.value(path));
    }
}

// A bundle whose new icon file could not be set keeps its icon and record,
// but the file written beside its icon and removed again gave it a new date:
// the record is dated as the bundle is, so nothing looks modified afterwards.
TEST_F(ThemeApplicationTest, ABundleWhoseIconFileFailsKeepsItsRecordDatedAsTheBundleIs)
{
    makeThreeApps();
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const auto &[identifier, path] : {std::pair(chrome, chromePath), {slack, slackPath}, {spotify, spotifyPath}}) {
        IconReplacement earlier = giveEarlierCustomIcon(identifier, path, Qt::blue);
        setModificationDate(path, anHourAgo);
        earlier.appModificationDate = recordedDate(path);
        ConfigurationStore(store()).saveReplacement(earlier);
    }
    scan();
    ASSERT_TRUE(state().reapplyCandidates().isEmpty());
    const QString failingIcon = Workspace::customIconPath(slackPath);
    {
        const ScopedFlushFault fault([&failingIcon](FlushTarget target, const QString &path) {
            return target == FlushTarget::fileContent && path == failingIcon ? EIO : 0;
        });
        state().confirmThemeApplication(preparedPlan(builtInTheme(u"glass-minimal"_s)));
    }

    EXPECT_EQ(state().lastErrorMessage(), u"主题应用失败，已回滚 2 个已修改应用；原失败数 1。"_s);
    EXPECT_EQ(shownColor(slackPath), QColor(Qt::blue));
    EXPECT_EQ(storedRecord(slack).value_or(IconReplacement()).appModificationDate, recordedDate(slackPath));
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
    scan();
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
}

} // namespace

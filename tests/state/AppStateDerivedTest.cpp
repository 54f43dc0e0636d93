/*
 * Checks the values AppState works out from its lists on request: the selected application and
 * theme, filtered and sorted lists, counters, candidates for re-applying, orphaned records and the
 * theme resource report. A typical test puts hand-made records in with a setter, sets a filter, a
 * sort or a selection, and reads the result. Orphaned records differ: they stay empty until a scan
 * has ended, and they come from comparing the list with what ConfigurationStore holds. Where rules
 * overlap, table rows combine conditions so that the expected value shows which one wins.
 */
#include "StateFixture.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Builds a list entry without a bundle on disk. The id joins identifier and path, so the same
// arguments give the same id on each call: Safari becomes
// "com.apple.Safari|/Applications/Safari.app". The version is fixed at 1.0, and the re-apply table
// relies on that when it stores 0.9 to stand for an update.
AppIconRecord appRecord(const QString &name, const QString &bundleIdentifier, CompatibilityStatus status,
                        const QString &path = {})
{
    AppIconRecord record;
    record.name = name;
    record.bundleIdentifier = bundleIdentifier;
    record.path = path.isEmpty() ? u"/Applications/"_s + name + u".app"_s : path;
    record.id = bundleIdentifier + u'|' + record.path;
    record.version = u"1.0"_s;
    record.compatibility = status;
    return record;
}

QStringList namesOf(const QList<AppIconRecord> &apps)
{
    QStringList names;
    for (const AppIconRecord &app : apps)
        names.append(app.name);
    return names;
}

// Splits milliseconds since the epoch into the seconds and nanoseconds that utimensat() takes:
// 1772359201500 ms gives 1772359201 s and 500000000 ns. The split holds for times from 1970 on, as
// an earlier time would leave a negative remainder. Access and modification time get the same
// value. A failed assertion ends this helper, not the test that called it.
void setModificationTime(const QString &path, const QDateTime &time)
{
    const qint64 msecs = time.toMSecsSinceEpoch();
    timespec times[2];
    for (timespec &t : times) {
        t.tv_sec = msecs / 1000;
        t.tv_nsec = (msecs % 1000) * 1000000;
    }
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class AppStateDerivedTest : public StateFixture
{
protected:
    // The tests address these entries by position, and each of the four has a different status, so
    // order and statuses have to stay as they are: 0 is protected, 1 supported, 2 may need a
    // refresh and 3 is unknown.
    QList<AppIconRecord> sampleApps() const
    {
        return {appRecord(u"Safari"_s, u"com.apple.Safari"_s, CompatibilityStatus::systemProtected),
                appRecord(u"WeChat"_s, u"com.tencent.xinWeChat"_s, CompatibilityStatus::supported),
                appRecord(u"Visual Studio Code"_s, u"com.microsoft.VSCode"_s, CompatibilityStatus::mayNeedRefresh),
                appRecord(u"Tool"_s, u"Tool"_s, CompatibilityStatus::unknown)};
    }
};

TEST_F(AppStateDerivedTest, SelectedAppFollowsTheIdWithoutFallingBack)
{
    AppState &s = state();
    EXPECT_FALSE(s.selectedApp());
    s.setApps(sampleApps());
    // No id has been selected yet the first entry is returned, so an unset id counts as the first
    // application.
    ASSERT_TRUE(s.selectedApp());
    EXPECT_EQ(s.selectedApp()->name, u"Safari"_s);
    // The record passed in comes from a newly built list. Selection still works because the state
    // looks the application up by id, and the id depends only on the arguments.
    s.select(sampleApps().at(2));
    EXPECT_EQ(s.selectedAppID(), sampleApps().at(2).id);
    EXPECT_EQ(s.selectedApp()->name, u"Visual Studio Code"_s);
    // An id that is set but matches nothing gives no application. The fallback to the first entry
    // applies to an unset id, not to an unknown one.
    s.setSelectedAppID(u"gone|/Applications/Gone.app"_s);
    EXPECT_FALSE(s.selectedApp());
}

TEST_F(AppStateDerivedTest, FilteredAppsApplyStatusAndSearchAsTyped)
{
    struct Case
    {
        std::optional<CompatibilityStatus> filter;
        QString search;
        QStringList expected;
    };
    // The search text is used as typed, without trimming: a single space matches the one name that
    // contains spaces, and "Tool " with a trailing space matches nothing. Case is ignored, and
    // "MICROSOFT" is found in the bundle identifier, not in the name. Status and search must both
    // hold, so "Safari" under the supported filter gives an empty list.
    const QList<Case> cases{
        {std::nullopt, {}, {u"Safari"_s, u"WeChat"_s, u"Visual Studio Code"_s, u"Tool"_s}},
        {std::nullopt, u"wechat"_s, {u"WeChat"_s}},
        {std::nullopt, u"MICROSOFT"_s, {u"Visual Studio Code"_s}},
        {std::nullopt, u" "_s, {u"Visual Studio Code"_s}},
        {std::nullopt, u"Tool "_s, {}},
        {std::nullopt, u"Applications"_s, {}}, // the path is not searched
        {CompatibilityStatus::mayNeedRefresh, {}, {u"Visual Studio Code"_s}},
        {CompatibilityStatus::supported, u"Safari"_s, {}},
        {CompatibilityStatus::systemProtected, u"apple"_s, {u"Safari"_s}},
    };
    AppState &s = state();
    s.setApps(sampleApps());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        s.setSelectedFilter(c.filter);
        s.setSearchText(c.search);
        EXPECT_EQ(namesOf(s.filteredApps()), c.expected);
    }
}

TEST_F(AppStateDerivedTest, CountersCountStatusesAndReplacements)
{
    QList<AppIconRecord> apps = sampleApps();
    // The replacements go to the protected and the unknown entry, so the configured count of 2
    // cannot come from the status.
    apps[0].replacement = record(apps[0].bundleIdentifier, apps[0].path);
    apps[3].replacement = record(apps[3].bundleIdentifier, apps[3].path);
    AppState &s = state();
    s.setApps(apps);
    // The two counted here are WeChat, which is supported, and Visual Studio Code, which may need
    // a refresh. The unknown entry counts neither as supported nor as protected.
    EXPECT_EQ(s.supportedCount(), 2);
    EXPECT_EQ(s.protectedCount(), 1);
    EXPECT_EQ(s.configuredCount(), 2);
}

TEST_F(AppStateDerivedTest, ReapplyCandidatesTakeTheFirstMatchingReason)
{
    const QDateTime stored(QDate(2026, 3, 1), QTime(10, 0, 0), Qt::UTC);
    struct Case
    {
        const char *label;
        QString recordVersion;
        bool recordMoved;
        std::optional<qint64> bundleOffsetMs; // the bundle's time relative to the stored date
        std::optional<QString> iconFile;      // stored icon name; "present" writes the file
        std::optional<ReapplyReason> expected;
    };
    // The reasons are tried in a fixed order: version, path, modification time, missing copy. The
    // second row differs in version and path and must report the update; the seventh is modified
    // and lacks its copy and must report the modification. A time difference counts in both
    // directions but must exceed one second: 1000 ms is ignored, 1500 ms and -1500 ms are not.
    // Without a stored date the time check is skipped and the missing copy is found.
    const QList<Case> cases{
        {"unchanged", u"1.0"_s, false, 0, u"present"_s, std::nullopt},
        {"version and path changed", u"0.9"_s, true, 0, u"present"_s, ReapplyReason::appUpdated},
        {"moved", u"1.0"_s, true, 0, u"present"_s, ReapplyReason::appMoved},
        {"exactly one second later", u"1.0"_s, false, 1000, u"present"_s, std::nullopt},
        {"a second and a half later", u"1.0"_s, false, 1500, u"present"_s, ReapplyReason::appModified},
        {"a second and a half earlier", u"1.0"_s, false, -1500, u"present"_s, ReapplyReason::appModified},
        {"modified and copy missing", u"1.0"_s, false, 5000, u"missing"_s, ReapplyReason::appModified},
        {"copy missing", u"1.0"_s, false, 0, u"missing"_s, ReapplyReason::iconFileMissing},
        {"no stored date, copy missing", u"1.0"_s, false, std::nullopt, u"missing"_s, ReapplyReason::iconFileMissing},
        {"no icon file name", u"1.0"_s, false, 0, std::nullopt, std::nullopt},
    };
    ConfigurationStore configuration = store();
    // One real copy in the store serves the rows marked "present". It is made under a different
    // identifier than theirs, so the check for a missing copy goes by the saved file name.
    const QString present = configuration.copyIconIntoStore(png(u"copy.png"_s, Qt::blue), u"com.example.app"_s);
    QList<AppIconRecord> apps;
    for (int index = 0; index < cases.size(); ++index) {
        const Case &c = cases.at(index);
        // The index becomes part of the name, and the order check at the end compares names as
        // text. Ten cases give App0 to App9, which sort the same way as numbers and as text; App10
        // would sort before App2.
        const QString path = temp.makeFolder(u"Applications/App%1.app"_s.arg(index));
        // The folder must exist before its time is set, and nothing may be written into it
        // afterwards, since that would change the time again.
        setModificationTime(path, stored.addMSecs(c.bundleOffsetMs.value_or(0)));
        AppIconRecord app = appRecord(u"App%1"_s.arg(index), u"com.example.app%1"_s.arg(index),
                                      CompatibilityStatus::mayNeedRefresh, path);
        // A moved row stores the path with "-old" appended, so the record points elsewhere than
        // the listed application.
        IconReplacement saved = record(app.bundleIdentifier, c.recordMoved ? path + u"-old"_s : path);
        saved.appVersion = c.recordVersion;
        if (c.bundleOffsetMs)
            saved.appModificationDate = stored;
        if (c.iconFile)
            saved.iconFileName = *c.iconFile == u"present"_s ? present : u"com.example.app-000000000000.png"_s;
        // The replacement is attached to the list entry and not saved in the store, so the
        // candidates are worked out from the list given to setApps().
        app.replacement = saved;
        apps.append(app);
    }
    apps.append(appRecord(u"Plain"_s, u"com.example.plain"_s, CompatibilityStatus::supported));

    AppState &s = state();
    s.setApps(apps);
    const QList<ReapplyCandidate> candidates = s.reapplyCandidates();
    for (int index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases.at(index).label);
        const auto found = std::find_if(candidates.cbegin(), candidates.cend(),
                                        [&](const ReapplyCandidate &c) { return c.id == apps.at(index).id; });
        // A row without an expected reason must be absent from the result. The continue also keeps
        // the end iterator from being dereferenced below.
        if (!cases.at(index).expected) {
            EXPECT_EQ(found, candidates.cend());
            continue;
        }
        ASSERT_NE(found, candidates.cend());
        EXPECT_EQ(found->reason, *cases.at(index).expected);
        EXPECT_EQ(found->app, apps.at(index));
    }
    // One candidate at most per application, in the order of the list.
    for (qsizetype index = 1; index < candidates.size(); ++index)
        EXPECT_LT(candidates.at(index - 1).app.name, candidates.at(index).app.name);
}

TEST_F(AppStateDerivedTest, NoRecordIsOrphanedBeforeTheFirstScanHasDeliveredTheList)
{
    ConfigurationStore configuration = store();
    // The record is on disk before the state is asked, so the empty results below come from the
    // missing scan and not from an empty store.
    configuration.saveReplacement(record(u"com.example.gone"_s, u"/Applications/Gone.app"_s));
    AppState &s = state();
    EXPECT_TRUE(s.orphanedReplacements().isEmpty());
    // While the scan is running the application list is not complete. Reporting orphans now would
    // list records of installed applications, ready for a cleanup, so the list has to stay empty
    // until the future has finished.
    const QFuture<void> scanning = s.scanApplications();
    EXPECT_TRUE(s.isScanning());
    EXPECT_TRUE(s.orphanedReplacements().isEmpty());
    ASSERT_TRUE(waitForFuture(scanning));
    ASSERT_EQ(s.orphanedReplacements().size(), 1);
    EXPECT_EQ(s.orphanedReplacements().first().bundleIdentifier, u"com.example.gone"_s);
}

TEST_F(AppStateDerivedTest, OrphanedRecordsComeFromTheStoreInNameOrder)
{
    // A finished scan is needed first, as no record counts as orphaned before that. The list it
    // delivers is then replaced by a single known application.
    scan();
    AppState &s = state();
    s.setApps({appRecord(u"Installed"_s, u"com.example.Installed"_s, CompatibilityStatus::supported)});
    ConfigurationStore configuration = store();
    // Identifiers are compared with case: "com.example.installed" is an orphan although
    // "com.example.Installed" is in the list. The path plays no part, since the exact match is not
    // an orphan even though its record names x.app. The records go in as banana before Apple to
    // show that the result is sorted.
    for (const QString &identifier : {u"com.example.Installed"_s, u"com.example.installed"_s, u"banana.app"_s,
                                      u"Apple.app"_s})
        configuration.saveReplacement(record(identifier, u"/Applications/x.app"_s));
    QStringList orphaned;
    for (const IconReplacement &replacement : s.orphanedReplacements())
        orphaned.append(replacement.bundleIdentifier);
    EXPECT_EQ(orphaned, (QStringList{u"Apple.app"_s, u"banana.app"_s, u"com.example.installed"_s}));
}

TEST_F(AppStateDerivedTest, SelectedThemeFallsBackToTheFirstTheme)
{
    AppState &s = state();
    s.selectTheme(IconTheme::samples().at(2));
    EXPECT_EQ(s.selectedThemeID(), u"color-round"_s);
    EXPECT_EQ(s.selectedTheme()->id, u"color-round"_s);
    // Unlike an unknown application id, an unknown theme id falls back to the first theme. With an
    // empty theme list there is nothing to fall back to, and the resource report is then absent as
    // well.
    s.setSelectedThemeID(u"unknown"_s);
    EXPECT_EQ(s.selectedTheme()->id, u"glass-minimal"_s);
    s.setThemes({});
    EXPECT_FALSE(s.selectedTheme());
    EXPECT_FALSE(s.selectedThemeResourceReport());
}

TEST_F(AppStateDerivedTest, ResourceReportSplitsInstalledAppsByExistingAssets)
{
    const QString folder = themePackage(u"package"_s, u"test-theme"_s, u"Test"_s,
                                        {{u"com.example.with"_s, u"With"_s},
                                         {u"com.example.without"_s, u"Without"_s},
                                         {u"com.example.zulu"_s, u"zulu"_s},
                                         {u"com.example.alpha"_s, u"Alpha"_s}});
    // The theme still lists this asset below, but its file is gone. The application must therefore
    // count as missing its asset: the file on disk decides, not the entry in the theme.
    ASSERT_TRUE(QFile::remove(folder + u"/icons/com.example.without.png"_s));
    ThemePackageManifest manifest;
    IconTheme theme;
    theme.id = u"test-theme"_s;
    theme.sourceDirectory = folder;
    // The fifth identifier is supported by the theme but neither installed nor given an asset, so
    // it must not appear in any part of the report.
    for (const QString &identifier : {u"com.example.with"_s, u"com.example.without"_s, u"com.example.zulu"_s,
                                      u"com.example.alpha"_s, u"com.example.unknown"_s}) {
        theme.supportedBundleIDs.insert(identifier);
    }
    // Asset paths are relative to the theme's sourceDirectory, which is where the existence check
    // has to look for them.
    theme.iconAssets.insert(u"com.example.with"_s, {u"com.example.with"_s, u"With"_s, u"icons/com.example.with.png"_s});
    theme.iconAssets.insert(u"com.example.without"_s,
                            {u"com.example.without"_s, u"Without"_s, u"icons/com.example.without.png"_s});
    theme.iconAssets.insert(u"com.example.zulu"_s, {u"com.example.zulu"_s, u"zulu"_s, u"icons/com.example.zulu.png"_s});
    theme.iconAssets.insert(u"com.example.alpha"_s,
                            {u"com.example.alpha"_s, u"Alpha"_s, u"icons/com.example.alpha.png"_s});

    AppState &s = state();
    // Other is not supported by the theme and drops out. The remaining two are split whatever
    // their status, here one that needs permission and one that is protected, and come back in
    // name order although "without" is listed first.
    s.setApps({appRecord(u"without"_s, u"com.example.without"_s, CompatibilityStatus::needsPermission),
               appRecord(u"Other"_s, u"com.example.other"_s, CompatibilityStatus::supported),
               appRecord(u"With"_s, u"com.example.with"_s, CompatibilityStatus::systemProtected)});
    const ThemeResourceReport report = s.resourceReport(theme);
    EXPECT_EQ(report.theme, theme);
    EXPECT_EQ(namesOf(report.installedApps), (QStringList{u"With"_s, u"without"_s}));
    EXPECT_EQ(namesOf(report.appsWithAssets), (QStringList{u"With"_s}));
    EXPECT_EQ(namesOf(report.appsMissingAssets), (QStringList{u"without"_s}));
    QStringList orphanAssets;
    for (const ThemeIconAsset &asset : report.assetsWithoutInstalledApps)
        orphanAssets.append(asset.appName);
    // Alpha and zulu have assets but no installed application. "Without" is not here, because its
    // application is installed and only its file is missing.
    EXPECT_EQ(orphanAssets, (QStringList{u"Alpha"_s, u"zulu"_s}));

    // A built-in theme has no package folder: every supported installed app misses its asset.
    s.setApps({appRecord(u"WeChat"_s, u"com.tencent.xinWeChat"_s, CompatibilityStatus::supported),
               appRecord(u"Chrome"_s, u"com.google.Chrome"_s, CompatibilityStatus::supported)});
    s.selectTheme(IconTheme::samples().at(1));
    const std::optional<ThemeResourceReport> builtIn = s.selectedThemeResourceReport();
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->theme.id, u"black-mono"_s);
    EXPECT_EQ(namesOf(builtIn->appsMissingAssets), (QStringList{u"Chrome"_s, u"WeChat"_s}));
    EXPECT_TRUE(builtIn->appsWithAssets.isEmpty());
    EXPECT_TRUE(builtIn->assetsWithoutInstalledApps.isEmpty());
}

TEST_F(AppStateDerivedTest, LibraryItemsAreFilteredAndSortedStably)
{
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0, 0), Qt::UTC);
    auto item = [&](const QString &display, const QString &original, const QString &stored, int minutes) {
        return IconLibraryItem{QUuid::createUuid(), display, original, stored, base.addSecs(minutes * 60)};
    };
    // The first two items share minute 10, so their order under a sort by date shows whether ties
    // keep the list order. The original and stored file names sort differently, which tells the
    // two apart in the sort by file name.
    const QList<IconLibraryItem> items{
        item(u"first"_s, u"b-original.png"_s, u"library-aaaa.png"_s, 10),
        item(u"Second"_s, u"A-original.png"_s, u"library-zzzz.png"_s, 10),
        item(u"third"_s, u"c.png"_s, u"library-bbbb.png"_s, 5),
        item(u"alpha"_s, u"d.png"_s, u"library-cccc.png"_s, 20),
    };
    struct Case
    {
        IconLibrarySort sort;
        QString search;
        QStringList expected;
    };
    // "first" stays ahead of "Second" for newest and for oldest, so oldest is not simply newest
    // reversed. The name sort ignores case, or "Second" would come first. The file name sort uses
    // the original name: A, b, c, d gives Second, first, third, alpha. The search covers the
    // original name ("ORIGINAL"), the stored name ("zzzz") and the display name ("IRD" in third).
    const QList<Case> cases{
        {IconLibrarySort::newest, {}, {u"alpha"_s, u"first"_s, u"Second"_s, u"third"_s}},
        {IconLibrarySort::oldest, {}, {u"third"_s, u"first"_s, u"Second"_s, u"alpha"_s}},
        {IconLibrarySort::name, {}, {u"alpha"_s, u"first"_s, u"Second"_s, u"third"_s}},
        {IconLibrarySort::fileName, {}, {u"Second"_s, u"first"_s, u"third"_s, u"alpha"_s}},
        {IconLibrarySort::name, u"ORIGINAL"_s, {u"first"_s, u"Second"_s}},
        {IconLibrarySort::name, u"zzzz"_s, {u"Second"_s}},
        {IconLibrarySort::newest, u"IRD"_s, {u"third"_s}},
    };
    AppState &s = state();
    s.setLibraryItems(items);
    for (const Case &c : cases) {
        SCOPED_TRACE(rawText(c.sort).toStdString() + " " + c.search.toStdString());
        s.setLibrarySort(c.sort);
        s.setLibrarySearchText(c.search);
        QStringList names;
        for (const IconLibraryItem &i : s.filteredLibraryItems())
            names.append(i.displayName);
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(AppStateDerivedTest, LibraryTargetsAreEveryAppInNameOrder)
{
    AppState &s = state();
    // Protected applications and those that need permission are kept as targets, so the caller
    // gets the whole list whatever the status. The entry listed first has to move to the end.
    s.setApps({appRecord(u"beta"_s, u"b"_s, CompatibilityStatus::systemProtected),
               appRecord(u"Alpha"_s, u"a1"_s, CompatibilityStatus::needsPermission),
               appRecord(u"alpha"_s, u"a2"_s, CompatibilityStatus::supported)});
    EXPECT_EQ(namesOf(s.libraryTargetApps()), (QStringList{u"Alpha"_s, u"alpha"_s, u"beta"_s}));
}

} // namespace

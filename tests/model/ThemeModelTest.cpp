/*
 * Covers themes from two sources: the built-in samples, which support a fixed set of apps but
 * carry no icon files, and themes made from a package manifest, whose assets are looked up by
 * bundle identifier below a source folder. Icon lookup has two stages, first composing a path from
 * the asset entry and then asking the disk whether something is there. Reports and application
 * plans are then built on top of a theme and lists of app records. The helpers derive records and
 * manifests from little input, so each test states only the values it depends on.
 */
#include "model/IconTheme.h"
#include "model/ThemeApplicationPlan.h"
#include "model/ThemePackageManifest.h"
#include "model/ThemeResourceReport.h"
#include "support/TemporaryFolder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace sorvella;
using namespace Qt::StringLiterals;
using sorvella::testing::TemporaryFolder;

namespace {

// Name, path and id all derive from the identifier, so md.obsidian gets the id
// "md.obsidian|/Applications/md.obsidian.app". Two calls with the same arguments describe the same
// app.
AppIconRecord app(const QString &bundleIdentifier, CompatibilityStatus status = CompatibilityStatus::supported)
{
    AppIconRecord record;
    record.id = bundleIdentifier + u"|/Applications/"_s + bundleIdentifier + u".app"_s;
    record.name = bundleIdentifier;
    record.bundleIdentifier = bundleIdentifier;
    record.path = u"/Applications/"_s + bundleIdentifier + u".app"_s;
    record.version = u"1.0"_s;
    record.compatibility = status;
    return record;
}

// Everything except the icon list is fixed, including the pro flag, which is set here while the
// built-in samples leave it off.
ThemePackageManifest packageManifest(QList<ThemeIconAsset> icons)
{
    return ThemePackageManifest{1, u"ocean"_s, u"Ocean"_s, u"深海"_s, ThemeVisualStyle::blackMono, true,
                                std::move(icons)};
}

// This list is kept separately from the set in IconTheme, so adding or removing an identifier
// there must be repeated here and in the expected counts of 39.
const QStringList writtenTable = {
    u"com.google.Chrome"_s,          u"com.microsoft.VSCode"_s,       u"com.todesktop.230313mzl4w4u92"_s,
    u"com.apple.dt.Xcode"_s,         u"com.googlecode.iterm2"_s,      u"dev.warp.Warp-Stable"_s,
    u"com.docker.docker"_s,          u"com.github.GitHubClient"_s,    u"com.postmanlabs.mac"_s,
    u"com.figma.Desktop"_s,          u"com.bohemiancoding.sketch3"_s, u"com.adobe.Photoshop"_s,
    u"com.adobe.Illustrator"_s,      u"notion.id"_s,                  u"md.obsidian"_s,
    u"com.culturedcode.ThingsMac"_s, u"com.todoist.mac.Todoist"_s,    u"com.raycast.macos"_s,
    u"com.runningwithcrayons.Alfred"_s, u"com.tinyspeck.slackmacgap"_s, u"com.hnc.Discord"_s,
    u"ru.keepcoder.Telegram"_s,      u"com.tencent.xinWeChat"_s,      u"us.zoom.xos"_s,
    u"com.spotify.client"_s,         u"com.colliderli.iina"_s,        u"com.apple.FinalCut"_s,
    u"com.lemon.lvpro"_s,            u"com.microsoft.Word"_s,         u"com.microsoft.Excel"_s,
    u"com.microsoft.Powerpoint"_s,   u"com.apple.iWork.Keynote"_s,    u"com.apple.iWork.Pages"_s,
    u"com.apple.iWork.Numbers"_s,    u"com.getdropbox.dropbox"_s,     u"com.google.drivefs"_s,
    u"company.thebrowser.Browser"_s, u"com.microsoft.edgemac"_s,      u"org.mozilla.firefox"_s,
};

} // namespace

TEST(PopularBundleIDs, HoldsTheThirtyNineIdentifiers)
{
    const QSet<QString> &ids = IconTheme::popularBundleIDs();
    EXPECT_EQ(writtenTable.size(), 39);
    EXPECT_EQ(ids, QSet<QString>(writtenTable.begin(), writtenTable.end()));
    // Comparing addresses demands one shared set, not an equal one rebuilt for each call.
    EXPECT_EQ(&ids, &IconTheme::popularBundleIDs());
}

TEST(PopularBundleIDs, CodePointOrderStartsAsTheExamplePackageLists)
{
    // Begin and end come from two separate calls, which is valid only because both return a
    // reference to the same set.
    QStringList sorted(IconTheme::popularBundleIDs().begin(), IconTheme::popularBundleIDs().end());
    // QSet iterates in no defined order, so sorting has to come first. QString compares UTF-16
    // units, which for these ASCII identifiers equals code point order: F (0x46) precedes d
    // (0x64), so com.apple.FinalCut lands before com.apple.dt.Xcode.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.mid(0, 12),
              (QStringList{u"com.adobe.Illustrator"_s, u"com.adobe.Photoshop"_s, u"com.apple.FinalCut"_s,
                           u"com.apple.dt.Xcode"_s, u"com.apple.iWork.Keynote"_s, u"com.apple.iWork.Numbers"_s,
                           u"com.apple.iWork.Pages"_s, u"com.bohemiancoding.sketch3"_s, u"com.colliderli.iina"_s,
                           u"com.culturedcode.ThingsMac"_s, u"com.docker.docker"_s, u"com.figma.Desktop"_s}));
}

TEST(BuiltInThemes, AreTheThreeSamples)
{
    const QList<IconTheme> &themes = IconTheme::samples();
    // A fatal assertion, because the loop below indexes three entries and must not run on a
    // shorter list.
    ASSERT_EQ(themes.size(), 3);
    const struct {
        const char16_t *id;
        const char16_t *name;
        const char16_t *subtitle;
        ThemeVisualStyle style;
    } expected[] = {
        {u"glass-minimal", u"Glass Minimal", u"清透、统一、适合浅色桌面", ThemeVisualStyle::glassMinimal},
        {u"black-mono", u"Black Mono", u"黑白高对比，适合极简 Dock", ThemeVisualStyle::blackMono},
        {u"color-round", u"Color Round", u"彩色圆角，保留品牌辨识度", ThemeVisualStyle::colorRound},
    };
    for (int i = 0; i < 3; ++i) {
        const IconTheme &theme = themes[i];
        EXPECT_EQ(theme.id, QString::fromUtf16(expected[i].id));
        EXPECT_EQ(theme.name, QString::fromUtf16(expected[i].name));
        EXPECT_EQ(theme.subtitle, QString::fromUtf16(expected[i].subtitle));
        EXPECT_EQ(theme.style, expected[i].style);
        EXPECT_EQ(theme.supportedBundleIDs, IconTheme::popularBundleIDs());
        EXPECT_EQ(theme.supportedCount(), 39);
        EXPECT_FALSE(theme.requiresPro);
        EXPECT_TRUE(theme.iconAssets.isEmpty());
        EXPECT_FALSE(theme.sourceDirectory);
        // Support and icon files are independent: a sample accepts every listed app, yet has no
        // asset or folder from which to form a path.
        for (const QString &id : writtenTable) {
            EXPECT_TRUE(theme.supports(app(id))) << id.toStdString();
            EXPECT_FALSE(theme.iconURL(app(id))) << id.toStdString();
            EXPECT_FALSE(theme.hasExistingIconAsset(app(id))) << id.toStdString();
        }
    }
}

TEST(BuiltInThemes, AreBuiltOnceWhenAskedFromManyThreads)
{
    // The vector gets its full size up front, so each thread writes its own slot without a lock
    // and no element moves while threads run.
    std::vector<const QList<IconTheme> *> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop changes it while earlier threads may still be
    // running.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &IconTheme::samples(); });
    // Joining every thread before the comparison makes their writes visible here and ends all use
    // of the captured vector.
    for (std::thread &thread : threads)
        thread.join();
    for (const QList<IconTheme> *themes : seen)
        EXPECT_EQ(themes, &IconTheme::samples());
}

TEST(ThemeQueries, SupportIsExactAndMatchesCountEveryRecord)
{
    const IconTheme &theme = IconTheme::samples().first();
    EXPECT_TRUE(theme.supports(app(u"com.google.Chrome"_s)));
    EXPECT_FALSE(theme.supports(app(u"com.google.chrome"_s)));
    EXPECT_FALSE(theme.supports(app(u"com.google.Chrome "_s)));
    EXPECT_EQ(theme.matchedCount({}), 0);
    // Records are counted, not distinct identifiers, so the same app listed twice gives 2.
    EXPECT_EQ(theme.matchedCount({app(u"md.obsidian"_s), app(u"md.obsidian"_s)}), 2);
    EXPECT_EQ(theme.matchedCount({app(u"md.obsidian"_s), app(u"org.example.Other"_s), app(u"notion.id"_s)}), 2);
}

// The icon path is composed without consulting the disk and stays the same through every step
// below. Only the existence query follows the file system, and it looks again on each call, so
// creating or deleting the file changes its answer at once.
TEST(ThemeQueries, PackageIconFileIsFoundBelowTheFolder)
{
    TemporaryFolder folder;
    const QString package = folder.makeFolder(u"ocean.icontheme"_s);
    const IconTheme theme = packageManifest({ThemeIconAsset{u"md.obsidian"_s, u"Obsidian"_s, u"icons/dark/obsidian.png"_s},
                                             ThemeIconAsset{u"notion.id"_s, u"Notion"_s, u"icons/notion.png"_s}})
                                .makeTheme(package);
    const AppIconRecord obsidian = app(u"md.obsidian"_s);
    const QString expected = package + u"/icons/dark/obsidian.png"_s;

    EXPECT_EQ(theme.iconURL(obsidian), expected);
    EXPECT_EQ(theme.iconURL(app(u"notion.id"_s)), package + u"/icons/notion.png"_s);
    EXPECT_FALSE(theme.iconURL(app(u"com.google.Chrome"_s)));
    EXPECT_FALSE(theme.hasExistingIconAsset(obsidian));

    // These three bytes are not a decodable image, so the query depends on presence and not on
    // content.
    folder.writeFile(u"ocean.icontheme/icons/dark/obsidian.png"_s, "png");
    EXPECT_TRUE(theme.hasExistingIconAsset(obsidian));

    // The file has to go before a folder of the same name can be created further down.
    ASSERT_TRUE(QFile::remove(expected));
    EXPECT_EQ(theme.iconURL(obsidian), expected);
    EXPECT_FALSE(theme.hasExistingIconAsset(obsidian));

    // A folder at the icon path also counts as existing, because the query does not ask what kind
    // of entry it finds.
    ASSERT_TRUE(QDir().mkpath(expected));
    EXPECT_TRUE(theme.hasExistingIconAsset(obsidian));

    ASSERT_TRUE(QDir(package).removeRecursively());
    EXPECT_EQ(theme.iconURL(obsidian), expected);
    EXPECT_FALSE(theme.hasExistingIconAsset(obsidian));
}

// The asset's relative path is appended to the folder verbatim, dot segments included. The folder
// named here need not exist, since nothing is read from it.
TEST(ThemeQueries, IconPathIsNotNormalised)
{
    const IconTheme theme = packageManifest({ThemeIconAsset{u"a.b"_s, u"A"_s, u"icons/../icons/./a.png"_s}})
                                .makeTheme(u"/themes/ocean.icontheme"_s);
    EXPECT_EQ(theme.iconURL(app(u"a.b"_s)), u"/themes/ocean.icontheme/icons/../icons/./a.png"_s);

    IconTheme noFolder = theme;
    // The asset entry is still present, but without a folder there is no base for a path, so both
    // queries come back negative.
    noFolder.sourceDirectory.reset();
    EXPECT_FALSE(noFolder.iconURL(app(u"a.b"_s)));
    EXPECT_FALSE(noFolder.hasExistingIconAsset(app(u"a.b"_s)));
}

TEST(ThemeEquality, AllFieldsCount)
{
    const IconTheme base = packageManifest({ThemeIconAsset{u"a.b"_s, u"A"_s, u"icons/a.png"_s}})
                               .makeTheme(u"/themes/ocean.icontheme"_s);
    const IconTheme same = packageManifest({ThemeIconAsset{u"a.b"_s, u"A"_s, u"icons/a.png"_s}})
                               .makeTheme(u"/themes/ocean.icontheme"_s);
    EXPECT_EQ(base, same);
    EXPECT_EQ(qHash(base), qHash(same));
    EXPECT_EQ(qHash(base, 3), qHash(same, 3));

    IconTheme pro = base;
    // Negating the base value guarantees a difference whatever the manifest helper sets.
    pro.requiresPro = !base.requiresPro;
    IconTheme moved = base;
    moved.sourceDirectory = u"/elsewhere/ocean.icontheme"_s;
    IconTheme builtIn = base;
    builtIn.sourceDirectory.reset();
    IconTheme otherFile = base;
    // The key already exists, so the subscript edits that entry and does not insert a default one.
    otherFile.iconAssets[u"a.b"_s].file = u"icons/b.png"_s;
    for (const IconTheme &other : {pro, moved, builtIn, otherFile}) {
        EXPECT_NE(base, other);
        // Unequal values may legally share a hash, so this asks for more than the hash contract
        // does: a change in any of these four fields must reach qHash.
        EXPECT_NE(qHash(base), qHash(other));
    }
}

TEST(MakeTheme, CopiesFieldsAndKeysAssetsByIdentifier)
{
    const ThemePackageManifest manifest = packageManifest(
        {ThemeIconAsset{u"md.obsidian"_s, u"Obsidian"_s, u"icons/obsidian.png"_s},
         ThemeIconAsset{u"notion.id"_s, u"Notion"_s, u"icons/notion.png"_s}});
    const IconTheme theme = manifest.makeTheme(u"/themes/ocean.icontheme"_s);
    EXPECT_EQ(theme.id, u"ocean"_s);
    EXPECT_EQ(theme.name, u"Ocean"_s);
    EXPECT_EQ(theme.subtitle, u"深海"_s);
    EXPECT_EQ(theme.style, ThemeVisualStyle::blackMono);
    EXPECT_TRUE(theme.requiresPro);
    EXPECT_EQ(theme.supportedBundleIDs, (QSet<QString>{u"md.obsidian"_s, u"notion.id"_s}));
    EXPECT_EQ(theme.iconAssets.value(u"notion.id"_s), manifest.icons[1]);
    EXPECT_EQ(theme.sourceDirectory, u"/themes/ocean.icontheme"_s);

    // A manifest without icons still yields a theme that remembers its folder and simply supports
    // nothing.
    const IconTheme empty = packageManifest({}).makeTheme(u"/themes/empty.icontheme"_s);
    EXPECT_EQ(empty.supportedCount(), 0);
    EXPECT_TRUE(empty.iconAssets.isEmpty());
    EXPECT_EQ(empty.sourceDirectory, u"/themes/empty.icontheme"_s);
}

// Three entries with one repeated identifier collapse to two. The first entry wins, so the later
// icons/second.png is dropped and lookups resolve to icons/first.png.
TEST(MakeTheme, RepeatedIdentifierKeepsTheFirstEntry)
{
    const IconTheme theme = packageManifest({ThemeIconAsset{u"md.obsidian"_s, u"Obsidian"_s, u"icons/first.png"_s},
                                             ThemeIconAsset{u"notion.id"_s, u"Notion"_s, u"icons/notion.png"_s},
                                             ThemeIconAsset{u"md.obsidian"_s, u"Obsidian 2"_s, u"icons/second.png"_s}})
                                .makeTheme(u"/themes/ocean.icontheme"_s);
    EXPECT_EQ(theme.supportedCount(), 2);
    // The supported set and the asset keys must stay in step, otherwise a theme could claim an app
    // for which it has no entry.
    EXPECT_EQ(QSet<QString>(theme.iconAssets.keyBegin(), theme.iconAssets.keyEnd()), theme.supportedBundleIDs);
    EXPECT_EQ(theme.iconAssets.value(u"md.obsidian"_s),
              (ThemeIconAsset{u"md.obsidian"_s, u"Obsidian"_s, u"icons/first.png"_s}));
    EXPECT_EQ(theme.iconURL(app(u"md.obsidian"_s)), u"/themes/ocean.icontheme/icons/first.png"_s);
}

TEST(ResourceReport, CountsAreListLengths)
{
    const IconTheme theme = IconTheme::samples()[1];
    const ThemeResourceReport report{theme,
                                     {app(u"md.obsidian"_s), app(u"notion.id"_s), app(u"us.zoom.xos"_s)},
                                     {app(u"notion.id"_s)},
                                     {app(u"md.obsidian"_s), app(u"us.zoom.xos"_s)},
                                     {ThemeIconAsset{u"x.y"_s, u"X"_s, u"icons/x.png"_s}}};
    EXPECT_EQ(report.installedCount(), 3);
    EXPECT_EQ(report.realAssetCount(), 1);
    EXPECT_EQ(report.missingAssetCount(), 2);
    EXPECT_EQ(report.uninstalledAssetCount(), 1);
    // The sum holds because the three installed apps are split one and two between the lists. The
    // asset whose app is not installed stays outside it.
    EXPECT_EQ(report.realAssetCount() + report.missingAssetCount(), report.installedCount());

    const ThemeResourceReport none{theme, {}, {}, {}, {}};
    EXPECT_EQ(none.installedCount() + none.realAssetCount() + none.missingAssetCount() + none.uninstalledAssetCount(),
              0);

    ThemeResourceReport copy = report;
    EXPECT_EQ(copy, report);
    EXPECT_EQ(qHash(copy), qHash(report));
    // The swap detaches the copy's list, so the report keeps its own order. The same apps in
    // another order make the reports unequal.
    copy.appsMissingAssets.swapItemsAt(0, 1);
    EXPECT_NE(copy, report);
}

// Each construction draws a new id and that id takes part in equality, so two plans built from
// identical input differ. Copying keeps the id, which is why a copy is equal and hashes the same.
TEST(ApplicationPlan, EveryPlanIsNewAndCopiesEqual)
{
    const IconTheme theme = IconTheme::samples()[2];
    const QList<AppIconRecord> applicable = {app(u"md.obsidian"_s), app(u"notion.id"_s, CompatibilityStatus::mayNeedRefresh)};
    const QList<AppIconRecord> permission = {app(u"us.zoom.xos"_s, CompatibilityStatus::unknown)};
    const ThemeApplicationPlan first(theme, applicable, permission, {});
    const ThemeApplicationPlan second(theme, applicable, permission, {});

    EXPECT_EQ(first.applicableCount(), 2);
    EXPECT_EQ(first.permissionCount(), 1);
    EXPECT_EQ(first.protectedCount(), 0);
    EXPECT_FALSE(first.id.isNull());
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);

    const ThemeApplicationPlan copy = first;
    EXPECT_EQ(copy, first);
    EXPECT_EQ(qHash(copy), qHash(first));
}

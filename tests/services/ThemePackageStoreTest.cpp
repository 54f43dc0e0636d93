/*
 * Checks how theme packages are validated, previewed, listed, installed from bundled resources and
 * imported, using real folders on disk. A table of cases starts from one valid package, changes it
 * and compares the error code thrown by the preview. The later tests build packages with the
 * fixture helpers, call the store, and then look at the disk as well as at the returned value,
 * because what a failure leaves behind matters as much as the error. Tests that touch the disk
 * make their own temporary folder, so they do not depend on one another.
 */
#include "ThemePackageFixtures.h"

#include "model/IconTheme.h"
#include "platform/FileError.h"
#include "services/ThemePackageStore.h"
#include "services/ThemePackageStoreError.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <optional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;
using Code = ThemePackageStoreError::Code;

namespace {

// The capital A matters: one case lowers this identifier to com.example.app and needs that to be a
// different string.
const QString appId = u"com.example.App"_s;
const QString appFile = u"icons/com.example.App.png"_s;

// A package being set up for one validation case: a valid manifest with one
// entry and its icon file, which the case then breaks.
struct PackageCase
{
    QString root;    // the package folder
    // As a sibling of the package it is reached by "../outside/outside.png", so a climbing path
    // ends at a file that exists and cannot fail merely for being missing.
    QString outside; // a folder next to it, holding outside.png
    QJsonObject manifest;
    // When set, these exact bytes become manifest.json, and both the object above and the flag
    // below are ignored. This is how text that is no JSON object gets to disk.
    std::optional<QByteArray> rawManifest;
    // When false, the test writes nothing at manifest.json, which leaves the name free for a case
    // to put something else there.
    bool writesManifest = true;

    void setIcons(const QJsonArray &icons) { manifest.insert(u"icons"_s, icons); }
    void addFile(const QString &relative) const { writeBytes(root + u'/' + relative, pngBytes(Qt::blue)); }
    // Creates the parent folder first, because linking does not. A failed assertion returns from
    // this helper only; the case that called it carries on.
    void link(const QString &relative, const QString &target) const
    {
        QDir().mkpath(QFileInfo(root + u'/' + relative).absolutePath());
        ASSERT_TRUE(QFile::link(target, root + u'/' + relative));
    }
};

struct ValidationCase
{
    const char *label;
    // Runs when the icon file is already on disk but the manifest is not, so files are changed in
    // place and the manifest through the object.
    std::function<void(PackageCase &)> breakIt;
    std::optional<Code> expected; // none: the package is valid
};

// Rows without a code matter as much as the failing ones, since they pin how far a check may go.
// Some rows break two rules at once to fix the order in which the rules are tested.
const ValidationCase validationCases[] = {
    {"valid as written", [](PackageCase &) {}, std::nullopt},
    {"no manifest", [](PackageCase &p) { p.writesManifest = false; }, Code::invalidManifest},
    {"manifest is a folder",
     [](PackageCase &p) {
         p.writesManifest = false;
         QDir().mkpath(p.root + u"/manifest.json"_s);
     },
     Code::invalidManifest},
    {"not JSON", [](PackageCase &p) { p.rawManifest = "{ formatVersion: 1"; }, Code::invalidManifest},
    {"JSON array", [](PackageCase &p) { p.rawManifest = "[]"; }, Code::invalidManifest},
    {"version 2 with empty id",
     [](PackageCase &p) {
         // Two faults at once: the unsupported version must win over the empty id, so a package in
         // another format is not reported as a damaged one.
         p.manifest.insert(u"formatVersion"_s, 2);
         p.manifest.insert(u"id"_s, QString());
     },
     Code::unsupportedFormat},
    {"version as text", [](PackageCase &p) { p.manifest.insert(u"formatVersion"_s, u"1"_s); }, Code::invalidManifest},
    {"version 1.5", [](PackageCase &p) { p.manifest.insert(u"formatVersion"_s, 1.5); }, Code::invalidManifest},
    {"requiresPro missing", [](PackageCase &p) { p.manifest.remove(u"requiresPro"_s); }, Code::invalidManifest},
    {"requiresPro as text", [](PackageCase &p) { p.manifest.insert(u"requiresPro"_s, u"false"_s); }, Code::invalidManifest},
    {"style capitalised", [](PackageCase &p) { p.manifest.insert(u"style"_s, u"BlackMono"_s); }, Code::invalidManifest},
    {"subtitle null", [](PackageCase &p) { p.manifest.insert(u"subtitle"_s, QJsonValue::Null); }, Code::invalidManifest},
    {"icon entry without file",
     [](PackageCase &p) {
         // The key is absent, which makes the manifest itself invalid. An empty string under the
         // same key gives another code, duplicateBundleIdentifier, in a row further down.
         p.setIcons({QJsonObject{{u"bundleIdentifier"_s, appId}, {u"appName"_s, u"App"_s}}});
     },
     Code::invalidManifest},
    {"empty id", [](PackageCase &p) { p.manifest.insert(u"id"_s, QString()); }, Code::invalidManifest},
    {"id with slash", [](PackageCase &p) { p.manifest.insert(u"id"_s, u"a/b"_s); }, Code::invalidManifest},
    {"id starting with a dot", [](PackageCase &p) { p.manifest.insert(u"id"_s, u".hidden"_s); }, Code::invalidManifest},
    {"id dot dot", [](PackageCase &p) { p.manifest.insert(u"id"_s, u".."_s); }, Code::invalidManifest},
    {"id with newline", [](PackageCase &p) { p.manifest.insert(u"id"_s, u"bad\nid"_s); }, Code::invalidManifest},
    {"id with tab", [](PackageCase &p) { p.manifest.insert(u"id"_s, u"bad\tid"_s); }, Code::invalidManifest},
    {"id with DEL", [](PackageCase &p) { p.manifest.insert(u"id"_s, u"bad\u007Fid"_s); }, Code::invalidManifest},
    {"id with a dot inside", [](PackageCase &p) { p.manifest.insert(u"id"_s, u"my.theme"_s); }, std::nullopt},
    {"empty name", [](PackageCase &p) { p.manifest.insert(u"name"_s, QString()); }, Code::invalidManifest},
    {"empty subtitle", [](PackageCase &p) { p.manifest.insert(u"subtitle"_s, QString()); }, std::nullopt},
    {"empty icons", [](PackageCase &p) { p.setIcons({}); }, std::nullopt},
    {"empty bundle identifier",
     [](PackageCase &p) { p.setIcons({iconEntry(QString(), u"App"_s, appFile)}); },
     Code::duplicateBundleIdentifier},
    {"empty file", [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, QString())}); },
     Code::duplicateBundleIdentifier},
    {"repeated bundle identifier",
     [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, appFile), iconEntry(appId, u"Again"_s, appFile)}); },
     Code::duplicateBundleIdentifier},
    {"identifiers differing in case",
     [](PackageCase &p) {
         // com.example.App and com.example.app count as two identifiers, so repeats are found
         // case-sensitively. Two entries may also share one icon file.
         p.setIcons({iconEntry(appId, u"App"_s, appFile), iconEntry(appId.toLower(), u"app"_s, appFile)});
     },
     std::nullopt},
    {"file climbing out", [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, u"../outside/outside.png"_s)}); },
     Code::invalidAssetPath},
    {"file climbing out and back in",
     [](PackageCase &p) {
         // Gives "../sample.icontheme/icons/com.example.App.png", which leaves the folder and
         // comes back. It is accepted, so what counts is where the path ends, not whether it
         // contains "..".
         p.setIcons({iconEntry(appId, u"App"_s, u"../"_s + QFileInfo(p.root).fileName() + u"/"_s + appFile)});
     },
     std::nullopt},
    {"file through parent inside",
     [](PackageCase &p) {
         // The path icons/../cover.png ends at cover.png in the package folder, a file the
         // starting package lacks, so it has to be added here.
         p.addFile(u"cover.png"_s);
         p.setIcons({iconEntry(appId, u"App"_s, u"icons/../cover.png"_s)});
     },
     std::nullopt},
    {"file naming the package", [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, u"."_s)}); },
     Code::invalidAssetPath},
    {"file naming a folder", [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, u"icons"_s)}); }, std::nullopt},
    {"file with NUL",
     [](PackageCase &p) { p.setIcons({iconEntry(appId, u"App"_s, appFile + QChar(0) + u"/../../x"_s)}); },
     Code::invalidAssetPath},
    {"missing icon file", [](PackageCase &p) { QFile::remove(p.root + u'/' + appFile); }, Code::missingIconFile},
    // The import copies only files and folders: a pipe would be missing from the installed copy.
    {"icon file is a pipe",
     [](PackageCase &p) {
         // The pipe takes the icon's own name, so the regular file goes first. Something still
         // exists at that path afterwards, and a plain test for existence would accept it.
         QFile::remove(p.root + u'/' + appFile);
         BundleFactory::makeNamedPipe(p.root + u'/' + appFile);
     },
     Code::missingIconFile},
    {"link to a file outside",
     [](PackageCase &p) {
         // The path reads as if it stayed in icons, and its target exists. Only following the link
         // shows that the file lies outside.
         p.link(u"icons/link.png"_s, p.outside + u"/outside.png"_s);
         p.setIcons({iconEntry(appId, u"App"_s, u"icons/link.png"_s)});
     },
     Code::invalidAssetPath},
    {"linked folder outside",
     [](PackageCase &p) {
         // Now the link is a folder in the middle of the path: art/outside.png ends at
         // outside/outside.png beside the package, so links in parent folders count too.
         p.link(u"art"_s, p.outside);
         p.setIcons({iconEntry(appId, u"App"_s, u"art/outside.png"_s)});
     },
     Code::invalidAssetPath},
    {"link back to the package",
     [](PackageCase &p) {
         // The link leads to the package folder itself. That is refused like the path ".", so an
         // icon must end below the folder, not at it.
         p.link(u"icons/self"_s, p.root);
         p.setIcons({iconEntry(appId, u"App"_s, u"icons/self"_s)});
     },
     Code::invalidAssetPath},
    {"link inside the package",
     [](PackageCase &p) {
         p.link(u"icons/alias.png"_s, p.root + u'/' + appFile);
         p.setIcons({iconEntry(appId, u"App"_s, u"icons/alias.png"_s)});
     },
     std::nullopt},
    {"first failing entry decides: missing before repeated",
     [](PackageCase &p) {
         // The first entry has no file and the second repeats its identifier. missingIconFile
         // shows that an entry is checked completely before the next one; a first pass over all
         // identifiers would report duplicateBundleIdentifier.
         p.setIcons({iconEntry(u"com.example.Gone"_s, u"Gone"_s, u"icons/gone.png"_s),
                     iconEntry(u"com.example.Gone"_s, u"Gone"_s, appFile)});
     },
     Code::missingIconFile},
    {"first failing entry decides: path before empty id",
     [](PackageCase &p) {
         // The same order with other faults: the climbing path in entry one is reported before the
         // empty identifier in entry two.
         p.setIcons({iconEntry(appId, u"App"_s, u"../x.png"_s), iconEntry(QString(), u"None"_s, appFile)});
     },
     Code::invalidAssetPath},
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ValidationCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const ValidationCase &c, std::ostream *out)
{
    *out << c.label;
}

class ThemePackageValidation : public ::testing::TestWithParam<ValidationCase>
{
};

} // namespace

// Builds the valid package, lets the case change it, writes the manifest and previews the folder,
// which must either pass or throw the expected code.
TEST_P(ThemePackageValidation, FirstFailingTestDecides)
{
    const ValidationCase &c = GetParam();
    TemporaryFolder folder;
    PackageCase package;
    package.root = folder.makeFolder(u"chosen/sample.icontheme"_s);
    package.outside = folder.makeFolder(u"chosen/outside"_s);
    writeBytes(package.outside + u"/outside.png"_s, pngBytes(Qt::green));
    package.addFile(appFile);
    package.manifest = manifestObject(u"sample"_s, u"Sample"_s, {iconEntry(appId, u"App"_s, appFile)});
    c.breakIt(package);
    if (package.rawManifest)
        writeBytes(package.root + u"/manifest.json"_s, *package.rawManifest);
    else if (package.writesManifest)
        writeManifest(package.root, package.manifest);

    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    if (!c.expected) {
        EXPECT_NO_THROW(store.previewThemePackage(package.root)) << c.label;
        return;
    }
    try {
        store.previewThemePackage(package.root);
        ADD_FAILURE() << c.label << ": accepted";
    } catch (const ThemePackageStoreError &error) {
        // Only the store's own error type is caught. Another exception leaves the test body, and
        // GoogleTest reports it as a failure.
        EXPECT_EQ(error.code(), *c.expected) << c.label << ": " << error.description().toStdString();
    }
}

// The generated test names end in the row's index, so a row added in the middle renumbers those
// after it. The label is the steadier way to find a row.
INSTANTIATE_TEST_SUITE_P(BrokenManifests, ThemePackageValidation, ::testing::ValuesIn(validationCases));

TEST(ThemePackageStoreError, Descriptions)
{
    EXPECT_EQ(ThemePackageStoreError::missingIconFile(u"icons/com.example.App.png"_s).description(),
              u"主题包缺少图标资源：icons/com.example.App.png。"_s);
    EXPECT_EQ(ThemePackageStoreError(Code::invalidManifest).description(),
              u"主题包无效。请确认目录内包含正确的 manifest.json。"_s);
    EXPECT_EQ(ThemePackageStoreError(Code::unsupportedFormat).description(), u"主题包格式版本不受支持。"_s);
    EXPECT_EQ(ThemePackageStoreError(Code::duplicateBundleIdentifier).description(),
              u"主题包中存在重复或空的 Bundle ID。"_s);
    EXPECT_EQ(ThemePackageStoreError(Code::invalidAssetPath).description(), u"主题包包含无效的图标资源路径。"_s);
    EXPECT_STREQ(ThemePackageStoreError(Code::unsupportedFormat).what(), "主题包格式版本不受支持。");
}

// The text must quote the path from the manifest, not the absolute path that was looked up, which
// would change with the temporary folder.
TEST(ThemePackageStore, MissingIconNamesTheFileAsWritten)
{
    TemporaryFolder folder;
    const QString root = folder.makeFolder(u"p"_s);
    writeManifest(root, manifestObject(u"t"_s, u"T"_s, {iconEntry(appId, u"App"_s, appFile)}));
    try {
        ThemePackageStore(folder.path(), QString()).previewThemePackage(root);
        FAIL();
    } catch (const ThemePackageStoreError &error) {
        EXPECT_EQ(error.description(), u"主题包缺少图标资源：icons/com.example.App.png。"_s);
    }
}

TEST(ThemePackageStore, PreviewReadsInPlaceAndCopiesNothing)
{
    TemporaryFolder folder;
    const QString root = writePackage(folder.path() + u"/pick/mine.icontheme"_s, u"mine"_s, u"Mine"_s,
                                      {u"com.a.One"_s, u"com.b.Two"_s});
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const IconTheme theme = store.previewThemePackage(root);
    EXPECT_EQ(theme.id, u"mine"_s);
    EXPECT_EQ(theme.name, u"Mine"_s);
    EXPECT_EQ(theme.subtitle, u"测试主题"_s);
    EXPECT_EQ(theme.style, ThemeVisualStyle::blackMono);
    EXPECT_EQ(theme.supportedBundleIDs, (QSet<QString>{u"com.a.One"_s, u"com.b.Two"_s}));
    EXPECT_EQ(theme.sourceDirectory, std::optional<QString>(root));
    // The asset keeps its path relative to the package, so a user of the theme has to join it with
    // sourceDirectory.
    EXPECT_EQ(theme.iconAssets.value(u"com.b.Two"_s).file, u"icons/com.b.Two.png"_s);
    EXPECT_FALSE(QFileInfo::exists(store.installedThemesDirectory()));
}

TEST(ThemePackageStore, ThemesFolderIsInsideTheSupportFolder)
{
    EXPECT_EQ(ThemePackageStore(u"/data/Sorvella"_s, QString()).installedThemesDirectory(), u"/data/Sorvella/Themes"_s);
    EXPECT_TRUE(ThemePackageStore().installedThemesDirectory().endsWith(u"/Sorvella/Themes"_s));
}

TEST(ThemePackageStore, LoadingWithoutThemesFolderGivesNothing)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    EXPECT_TRUE(store.loadInstalledThemes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(store.installedThemesDirectory()));
}

// Mixes good packages with entries that must be passed over. A broken package must not stop the
// others from loading, so it is skipped where a preview would throw.
TEST(ThemePackageStore, LoadingSkipsStrayAndHiddenEntriesAndSortsByName)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path(), QString());
    const QString themes = store.installedThemesDirectory();
    writePackage(themes + u"/zeta.icontheme"_s, u"zeta"_s, u"Zeta"_s, {appId});
    writePackage(themes + u"/alpha.icontheme"_s, u"alpha"_s, u"alpha"_s, {appId});
    // Written before a-same, so the expected order, a-same first, cannot come from the order of
    // creation. The two names are equal only when case is ignored.
    writePackage(themes + u"/b-same.icontheme"_s, u"b-same"_s, u"Same"_s, {appId});
    writePackage(themes + u"/a-same.icontheme"_s, u"a-same"_s, u"same"_s, {appId});
    writePackage(themes + u"/.import-hidden.icontheme"_s, u"hidden"_s, u"Hidden"_s, {appId});
    writePackage(themes + u"/no-extension"_s, u"plain"_s, u"Plain Folder"_s, {appId});
    writeBytes(themes + u"/stray.txt"_s, "not a package");
    writeManifest(themes + u"/broken.icontheme"_s, manifestObject(u"broken"_s, QString(), {}));

    const QList<IconTheme> themesFound = store.loadInstalledThemes();
    QStringList names;
    // Sorting by code point would give Plain Folder, Same, Zeta, alpha, same; the list expected
    // below needs a comparison that ignores case.
    for (const IconTheme &theme : themesFound)
        names << theme.name;
    // Equal names keep the listing order; a package folder is listed whatever its name.
    EXPECT_EQ(names, (QStringList{u"alpha"_s, u"Plain Folder"_s, u"same"_s, u"Same"_s, u"Zeta"_s}));
    EXPECT_EQ(themesFound.first().sourceDirectory, std::optional<QString>(themes + u"/alpha.icontheme"_s));
}

TEST(ThemePackageStore, NoBundledFolderInstallsNothing)
{
    TemporaryFolder folder;
    const ThemePackageStore withoutResources(folder.path() + u"/support"_s, QString());
    EXPECT_EQ(withoutResources.installBundledThemesIfNeeded(), 0);
    // The resources folder exists here but holds no BundledThemes, while the store above got an
    // empty path. Both mean there is nothing to install, and neither is an error.
    const ThemePackageStore emptyResources(folder.path() + u"/support"_s, folder.makeFolder(u"resources"_s));
    EXPECT_EQ(emptyResources.installBundledThemesIfNeeded(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder.path() + u"/support"_s));
}

TEST(ThemePackageStore, InstallsMissingBundledPackagesOnceAndNeverOverwrites)
{
    TemporaryFolder folder;
    const QString resources = folder.makeFolder(u"resources"_s);
    const QString bundled = resources + u"/BundledThemes"_s;
    writePackage(bundled + u"/first.icontheme"_s, u"first"_s, u"First"_s, {appId});
    // Installed under its id, whatever its folder is called.
    writePackage(bundled + u"/Folder Name.icontheme"_s, u"second"_s, u"Second"_s, {appId});
    writeBytes(bundled + u"/Folder Name.icontheme/README.txt"_s, "extra");
    // Without the .icontheme ending a bundled folder is passed over, unlike in the themes folder,
    // where loading lists a package whatever its folder is called.
    writePackage(bundled + u"/ignored-folder"_s, u"ignored"_s, u"Ignored"_s, {appId});
    writePackage(bundled + u"/.hidden.icontheme"_s, u"hidden"_s, u"Hidden"_s, {appId});

    const ThemePackageStore store(folder.path() + u"/support"_s, resources);
    const QString themes = store.installedThemesDirectory();
    // An installed package with the id is kept, even when it is invalid.
    writeManifest(themes + u"/first.icontheme"_s, manifestObject(u"first"_s, QString(), {}));

    EXPECT_EQ(store.installBundledThemesIfNeeded(), 1);
    EXPECT_EQ(entryNames(themes), (QStringList{u"first.icontheme"_s, u"second.icontheme"_s}));
    EXPECT_EQ(readBytes(themes + u"/second.icontheme/README.txt"_s), "extra");
    // The empty name is still there, so the valid bundled package did not replace the invalid
    // installed one.
    EXPECT_TRUE(readBytes(themes + u"/first.icontheme/manifest.json"_s).contains("\"name\": \"\""));

    EXPECT_EQ(store.installBundledThemesIfNeeded(), 0);
    const QList<IconTheme> loaded = store.loadInstalledThemes();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first().id, u"second"_s);
}

// Bundled packages go in one at a time: a is copied, b fails its check, and the exception ends the
// run before c is installed. The copy of a stays.
TEST(ThemePackageStore, AnInvalidBundledPackageStopsTheInstallation)
{
    TemporaryFolder folder;
    const QString resources = folder.makeFolder(u"resources"_s);
    const QString bundled = resources + u"/BundledThemes"_s;
    writePackage(bundled + u"/a.icontheme"_s, u"a"_s, u"A"_s, {appId});
    writeManifest(bundled + u"/b.icontheme"_s, manifestObject(u"b"_s, u"B"_s, {iconEntry(appId, u"App"_s, appFile)}));
    writePackage(bundled + u"/c.icontheme"_s, u"c"_s, u"C"_s, {appId});

    const ThemePackageStore store(folder.path() + u"/support"_s, resources);
    try {
        store.installBundledThemesIfNeeded();
        FAIL();
    } catch (const ThemePackageStoreError &error) {
        EXPECT_EQ(error.code(), Code::missingIconFile);
    }
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"a.icontheme"_s});
}

TEST(ThemePackageStore, AnInterruptedBundledCopyLeavesNothingBehind)
{
    // Otherwise a partial copy at the destination would count as installed on every later start.
    TemporaryFolder folder;
    // Ten levels of 201 characters each, slash included, add 2010 to the support path. Single
    // names stay at 200 so that the total length, not one name, goes over a limit.
    QString support = folder.path();
    for (int i = 0; i < 10; ++i)
        support += u'/' + QString(200, QChar(u'a' + i));
    const QString resources = folder.makeFolder(u"r"_s);
    const QString package = writePackage(resources + u"/BundledThemes/deep.icontheme"_s, u"deep"_s, u"Deep"_s, {appId});
    QString deep = package;
    for (int i = 0; i < 10; ++i)
        deep += u'/' + QString(199, QChar(u'k' + i));
    // Long enough that a copy straight to the destination fails too.
    deep += u'/' + QString(40, u'z');
    ASSERT_TRUE(QDir().mkpath(deep));
    writeBytes(deep + u"/x.txt"_s, "deep");
    // Checks the sum before relying on it: 2010 for the support levels, the 30 written here, and
    // 10 × 200 + 41 = 2041 for the tail make 4081, so the temporary folder's own path must supply
    // at least 16 more.
    ASSERT_GT(support.size() + 30 + deep.size() - package.size(), 4096);

    const ThemePackageStore store(support, resources);
    EXPECT_THROW(store.installBundledThemesIfNeeded(), FileError);
    EXPECT_TRUE(entryNames(store.installedThemesDirectory()).isEmpty());
}

TEST(ThemePackageStore, ImportInstallsACopyUnderTheId)
{
    TemporaryFolder folder;
    const QString source = writePackage(folder.path() + u"/Downloads/My Theme"_s, u"mine"_s, u"Mine"_s, {appId});
    writeBytes(source + u"/notes/README.txt"_s, "read me");
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());

    const IconTheme installed = store.importThemePackage(source);
    const QString destination = store.installedThemesDirectory() + u"/mine.icontheme"_s;
    EXPECT_EQ(installed.sourceDirectory, std::optional<QString>(destination));
    EXPECT_EQ(installed.id, u"mine"_s);
    EXPECT_EQ(readBytes(destination + u"/notes/README.txt"_s), "read me");
    EXPECT_EQ(readBytes(destination + u'/' + appFile), readBytes(source + u'/' + appFile));
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"mine.icontheme"_s});
    EXPECT_TRUE(QFileInfo::exists(source + u"/manifest.json"_s));

    // Only sourceDirectory may differ between source and copy, so changing it in the preview lets
    // one comparison cover the remaining fields.
    IconTheme expected = store.previewThemePackage(source);
    expected.sourceDirectory = destination;
    EXPECT_EQ(installed, expected);
}

TEST(ThemePackageStore, ImportReplacesThePackageWithTheSameId)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString destination = store.installedThemesDirectory() + u"/mine.icontheme"_s;
    writePackage(destination, u"mine"_s, u"Old"_s, {appId});
    // The new package has no such file. A copy merged into the old folder would leave it behind,
    // so its absence shows a full replacement.
    writeBytes(destination + u"/old-only.txt"_s, "old");

    const QString source = writePackage(folder.path() + u"/new"_s, u"mine"_s, u"New"_s, {appId, u"com.example.Two"_s});
    const IconTheme installed = store.importThemePackage(source);
    EXPECT_EQ(installed.name, u"New"_s);
    EXPECT_FALSE(QFileInfo::exists(destination + u"/old-only.txt"_s));
    EXPECT_EQ(installed.supportedCount(), 2);
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"mine.icontheme"_s});
}

// Source and destination are the same folder here. An import that cleared the destination before
// copying would delete its own source, so the copy has to be complete before the old folder goes.
TEST(ThemePackageStore, ReimportingTheInstalledFolderItselfKeepsIt)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString destination = writePackage(store.installedThemesDirectory() + u"/mine.icontheme"_s, u"mine"_s,
                                             u"Mine"_s, {appId});
    EXPECT_EQ(store.importThemePackage(destination).sourceDirectory, std::optional<QString>(destination));
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"mine.icontheme"_s});
    EXPECT_EQ(store.loadInstalledThemes().size(), 1);
}

TEST(ThemePackageStore, AnInvalidSourceTouchesNothing)
{
    TemporaryFolder folder;
    const QString source = folder.makeFolder(u"broken"_s);
    writeManifest(source, manifestObject(u"mine"_s, u"Mine"_s, {iconEntry(appId, u"App"_s, appFile)}));
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    EXPECT_THROW(store.importThemePackage(source), ThemePackageStoreError);
    EXPECT_FALSE(QFileInfo::exists(store.installedThemesDirectory()));
}

// A package is checked at the source and again as a staging copy. Here only the second check
// fails, and the installed package survives because it is replaced only after that check has
// passed.
TEST(ThemePackageStore, AnInvalidStagingCopyKeepsTheInstalledPackageAndLeavesNoHiddenFolder)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString destination = writePackage(store.installedThemesDirectory() + u"/mine.icontheme"_s, u"mine"_s,
                                             u"Old"_s, {appId});
    const QByteArray oldManifest = readBytes(destination + u"/manifest.json"_s);

    // The source passes through its link, but the copy carries no links, so the copy lacks the icon.
    const QString source = folder.makeFolder(u"linked"_s);
    writeBytes(source + u"/real.png"_s, pngBytes(Qt::cyan));
    QDir().mkpath(source + u"/icons"_s);
    ASSERT_TRUE(QFile::link(source + u"/real.png"_s, source + u'/' + appFile));
    writeManifest(source, manifestObject(u"mine"_s, u"New"_s, {iconEntry(appId, u"App"_s, appFile)}));
    // Shows that the source itself is accepted, so the exception below has to come from the copy.
    ASSERT_NO_THROW(store.previewThemePackage(source));

    try {
        store.importThemePackage(source);
        FAIL();
    } catch (const ThemePackageStoreError &error) {
        EXPECT_EQ(error.code(), Code::missingIconFile);
    }
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"mine.icontheme"_s});
    EXPECT_EQ(readBytes(destination + u"/manifest.json"_s), oldManifest);
}

TEST(ThemePackageStore, AFailedCopyLeavesNoStagingFolder)
{
    // Paths so long that the staging copy, and only it, passes the system's path limit.
    TemporaryFolder folder;
    QString support = folder.path();
    for (int i = 0; i < 10; ++i)
        support += u'/' + QString(200, QChar(u'a' + i));
    const ThemePackageStore store(support, QString());
    const QString destination = writePackage(store.installedThemesDirectory() + u"/mine.icontheme"_s, u"mine"_s,
                                             u"Old"_s, {appId});

    const QString source = writePackage(folder.path() + u"/s"_s, u"mine"_s, u"New"_s, {appId});
    // This tail is 2000 characters, without the extra level of 41 that the bundled test adds, so
    // the final destination path would still fit.
    QString deep = source;
    for (int i = 0; i < 10; ++i)
        deep += u'/' + QString(199, QChar(u'k' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    writeBytes(deep + u"/x.txt"_s, "deep");
    // If the source file were missing, the import could fail for another reason or not at all;
    // this stops the test first.
    ASSERT_TRUE(QFileInfo::exists(deep + u"/x.txt"_s));

    EXPECT_THROW(store.importThemePackage(source), FileError);
    EXPECT_EQ(entryNames(store.installedThemesDirectory()), QStringList{u"mine.icontheme"_s});
    // value(0) gives a default theme for an empty list, so a lost package shows as a failed
    // comparison, not as an out-of-range access.
    EXPECT_EQ(store.loadInstalledThemes().value(0).name, u"Old"_s);
    EXPECT_TRUE(QFileInfo::exists(destination + u'/' + appFile));
}

TEST(ThemePackageStore, ImportOfAChosenLinkCopiesThePackage)
{
    TemporaryFolder folder;
    const QString real = writePackage(folder.path() + u"/real"_s, u"mine"_s, u"Mine"_s, {appId});
    // Links inside a package are left out of the copy, but the chosen path itself has to be
    // followed, so that real files get installed.
    ASSERT_TRUE(QFile::link(real, folder.path() + u"/alias"_s));
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const IconTheme installed = store.importThemePackage(folder.path() + u"/alias"_s);
    EXPECT_FALSE(QFileInfo(*installed.sourceDirectory).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(*installed.sourceDirectory + u'/' + appFile));
}

TEST(ThemePackageStore, ARejectedIdIsNeverImported)
{
    // A hidden destination would report success and never be listed.
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    for (const QString &id : {u".sneaky"_s, u"a\u0001b"_s, u"../up"_s}) {
        const QString source = writePackage(folder.path() + u"/src"_s, id, u"Sneaky"_s, {appId});
        EXPECT_THROW(store.importThemePackage(source), ThemePackageStoreError) << id.toStdString();
        // The three rounds share one folder, so it is removed before the next id is written.
        QDir(source).removeRecursively();
    }
    EXPECT_FALSE(QFileInfo::exists(store.installedThemesDirectory()));
    // With "../up" as the id, Themes/../up.icontheme would end here, beside the themes folder and
    // not in it.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + u"/support/up.icontheme"_s));
}

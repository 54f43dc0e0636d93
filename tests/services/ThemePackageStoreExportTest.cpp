/*
 * Exports themes into temporary folders and checks the packages that result: their manifests,
 * their pictures and the targets that are refused. Each test has its own TemporaryFolder with the
 * store's support directory inside it, so no test sees another's installed themes. Tests of
 * installed themes first write a package under installedThemesDirectory(), then load or preview it
 * to get an IconTheme, and only then export that. The helpers turn a written manifest into lists
 * that can be compared, and several tests preview or import the export to show that it is accepted
 * again. The last test installs the packages kept in the resources folder.
 */
#include "ThemePackageFixtures.h"

#include "model/IconTheme.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemePackageStore.h"
#include "services/ThemePackageStoreError.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;
using Code = ThemePackageStoreError::Code;

namespace {

// The id must belong to one of the samples, since the iterator that find_if returns is
// dereferenced as it is.
const IconTheme &builtIn(const QString &id)
{
    const QList<IconTheme> &samples = IconTheme::samples();
    return *std::find_if(samples.begin(), samples.end(), [&id](const IconTheme &theme) { return theme.id == id; });
}

// Text that is not valid JSON gives an empty object, so a broken manifest shows up as wrong fields
// in the checks that follow.
QJsonObject readManifest(const QString &package)
{
    return QJsonDocument::fromJson(readBytes(package + u"/manifest.json"_s)).object();
}

// Returns one value for each entry in manifest order, so the lists for two keys match by index. An
// entry without the key, or with something other than a string there, adds an empty string and
// keeps the places aligned.
QStringList entryField(const QJsonObject &manifest, const QString &key)
{
    QStringList values;
    for (const QJsonValue &entry : manifest.value(u"icons"_s).toArray())
        values << entry.toObject().value(key).toString();
    return values;
}

// The manifest's fields other than its icon entries.
void expectManifestFields(const QJsonObject &manifest, const QString &id, const QString &name, const QString &subtitle,
                          const QString &style, bool requiresPro)
{
    // Compared as JSON values so that the type counts: the string "1" would not do.
    EXPECT_EQ(manifest.value(u"formatVersion"_s), QJsonValue(1));
    EXPECT_EQ(manifest.value(u"id"_s).toString(), id);
    EXPECT_EQ(manifest.value(u"name"_s).toString(), name);
    EXPECT_EQ(manifest.value(u"subtitle"_s).toString(), subtitle);
    EXPECT_EQ(manifest.value(u"style"_s).toString(), style);
    EXPECT_EQ(manifest.value(u"requiresPro"_s), QJsonValue(requiresPro));
}

// Runs the work and returns the code of the store error it throws. An exception of another type
// passes through to the test that called.
Code storeErrorCode(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ThemePackageStoreError &error) {
        return error.code();
    }
    ADD_FAILURE() << "no ThemePackageStoreError";
    // The failure is already recorded, so this value only satisfies the return type.
    return Code::invalidManifest;
}

} // namespace

TEST(ThemePackageExport, BuiltInThemeGetsThirtyNineDrawnIcons)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    // Nothing has made the 'out' folder, so the export has to create the parents of its target as
    // well.
    const QString target = folder.path() + u"/out/black-mono.icontheme"_s;
    store.exportTheme(builtIn(u"black-mono"_s), target);

    const QJsonObject manifest = readManifest(target);
    expectManifestFields(manifest, u"black-mono"_s, u"Black Mono"_s, u"黑白高对比，适合极简 Dock"_s, u"blackMono"_s, false);

    const QStringList identifiers = entryField(manifest, u"bundleIdentifier"_s);
    // An assertion, because the loop below uses the same index for all three lists.
    ASSERT_EQ(identifiers.size(), 39);
    QStringList sorted = identifiers;
    std::sort(sorted.begin(), sorted.end());
    // QString's < compares code units, so capitals come before small letters. That is why
    // com.apple.FinalCut stands ahead of com.apple.dt.Xcode.
    EXPECT_EQ(identifiers, sorted);
    EXPECT_EQ(identifiers.value(2), u"com.apple.FinalCut"_s);
    EXPECT_EQ(identifiers.value(3), u"com.apple.dt.Xcode"_s);
    const QStringList appNames = entryField(manifest, u"appName"_s);
    const QStringList files = entryField(manifest, u"file"_s);
    for (int i = 0; i < identifiers.size(); ++i) {
        EXPECT_EQ(files[i], u"icons/"_s + identifiers[i] + u".png"_s);
        // A built-in theme has no names of its own for applications, so the part after the last
        // dot serves: com.apple.dt.Xcode becomes Xcode.
        EXPECT_EQ(appNames[i], identifiers[i].section(u'.', -1));
    }
    // The last part is used even when it does not read like a name.
    EXPECT_EQ(appNames.value(identifiers.indexOf(u"com.todesktop.230313mzl4w4u92"_s)), u"230313mzl4w4u92"_s);

    const QStringList pngs = QDir(target + u"/icons"_s).entryList(QDir::Files);
    EXPECT_EQ(pngs.size(), 39);
    const QImage xcode(target + u"/icons/com.apple.dt.Xcode.png"_s, "PNG");
    ASSERT_EQ(xcode.size(), QSize(1024, 1024));
    EXPECT_EQ(xcode.pixelColor(0, 0).alpha(), 0);
    // Row 900 of 1024 is about 0.88 of the way down, below the text, so the plain badge colour
    // shows there.
    EXPECT_EQ(xcode.pixelColor(512, 900), QColor(20, 20, 20));

    // The export is a package the import accepts again.
    const IconTheme reread = store.previewThemePackage(target);
    EXPECT_EQ(reread.supportedBundleIDs, IconTheme::popularBundleIDs());
}

TEST(ThemePackageExport, WrittenManifestHasSortedKeys)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString target = folder.path() + u"/example.icontheme"_s;
    store.writeExampleThemePackage(target);
    const QByteArray text = readBytes(target + u"/manifest.json"_s);
    // Keys are sorted within each object, so those of the first icon entry follow "icons" and come
    // before "id". The quotes belong to the search text; without them, a search could stop inside
    // a longer key.
    const char *keys[] = {"\"formatVersion\"", "\"icons\"", "\"appName\"", "\"bundleIdentifier\"", "\"file\"",
                          "\"id\"", "\"name\"", "\"requiresPro\"", "\"style\"", "\"subtitle\""};
    qsizetype last = -1;
    for (const char *key : keys) {
        // Each search starts just past the previous hit, so order counts: a key that is missing or
        // comes too early gives -1, which is not greater than last.
        const qsizetype at = text.indexOf(key, last + 1);
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // The text is indented and not packed onto one line.
    EXPECT_TRUE(text.contains("\n    "));
}

TEST(ThemePackageExport, InstalledPackageCopiesItsFilesAndDrawsVanishedOnes)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString source = store.installedThemesDirectory() + u"/mine.icontheme"_s;
    // The entries are out of order and one keeps its picture outside icons, so the checks can tell
    // that the export sorts by identifier yet keeps each file's own path.
    QJsonObject manifest = manifestObject(u"mine"_s, u"Mine"_s,
                                          {iconEntry(u"org.zed.Z"_s, u"Zed"_s, u"art/z.png"_s),
                                           iconEntry(u"com.acme.A"_s, u"Acme Editor"_s, u"icons/a.png"_s),
                                           iconEntry(u"com.acme.B"_s, u"Bee"_s, u"icons/b.png"_s),
                                           iconEntry(u"com.acme.C"_s, u"Sea"_s, u"icons/c.png"_s)},
                                          u"colorRound"_s);
    // Set to true so that a flag lost in the export would be noticed.
    manifest.insert(u"requiresPro"_s, true);
    writeManifest(source, manifest);
    writeBytes(source + u"/art/z.png"_s, pngBytes(Qt::red));
    writeBytes(source + u"/icons/a.png"_s, pngBytes(Qt::green));
    writeBytes(source + u"/icons/b.png"_s, pngBytes(Qt::blue));
    writeBytes(source + u"/icons/c.png"_s, pngBytes(Qt::yellow));
    // Loaded while all four pictures are there; the theme in memory goes on naming the two that
    // are taken away next.
    const QList<IconTheme> installed = store.loadInstalledThemes();
    ASSERT_EQ(installed.size(), 1);
    // One file removed, one that became a pipe: neither is a picture to copy.
    QFile::remove(source + u"/icons/b.png"_s);
    QFile::remove(source + u"/icons/c.png"_s);
    // A plain read of a pipe that nobody writes to would block, so the test would hang here if the
    // export opened it that way.
    BundleFactory::makeNamedPipe(source + u"/icons/c.png"_s);

    const QString target = folder.path() + u"/export/mine.icontheme"_s;
    store.exportTheme(installed.first(), target);

    const QJsonObject written = readManifest(target);
    EXPECT_EQ(entryField(written, u"bundleIdentifier"_s),
              (QStringList{u"com.acme.A"_s, u"com.acme.B"_s, u"com.acme.C"_s, u"org.zed.Z"_s}));
    EXPECT_EQ(entryField(written, u"appName"_s), (QStringList{u"Acme Editor"_s, u"Bee"_s, u"Sea"_s, u"Zed"_s}));
    EXPECT_EQ(entryField(written, u"file"_s),
              (QStringList{u"icons/a.png"_s, u"icons/b.png"_s, u"icons/c.png"_s, u"art/z.png"_s}));
    expectManifestFields(written, u"mine"_s, u"Mine"_s, u"测试主题"_s, u"colorRound"_s, true);
    // Compared byte for byte, as files that still exist are to be copied and not drawn anew.
    EXPECT_EQ(readBytes(target + u"/art/z.png"_s), pngBytes(Qt::red));
    EXPECT_EQ(readBytes(target + u"/icons/a.png"_s), pngBytes(Qt::green));
    for (const QString &vanished : {u"com.acme.B"_s, u"com.acme.C"_s}) {
        // The file is named after the identifier's last letter: com.acme.B gives b.png.
        const QImage drawn(target + u"/icons/"_s + vanished.right(1).toLower() + u".png"_s, "PNG");
        ASSERT_EQ(drawn.size(), QSize(1024, 1024)) << vanished.toStdString();
        // The identifier alone is enough, because the theme is colorRound and takes its colour
        // from that.
        AppIconRecord app;
        app.bundleIdentifier = vanished;
        EXPECT_EQ(drawn.pixelColor(512, 900), ThemeIconRenderer::backgroundColor(installed.first(), app));
    }

    // Importing the export gives the same theme but for where it lives.
    writeBytes(source + u"/icons/b.png"_s, pngBytes(Qt::blue));
    IconTheme reimported = store.importThemePackage(target);
    IconTheme original = installed.first();
    // The original was loaded from mine.icontheme among the installed themes, and the import lands
    // in that same folder again.
    EXPECT_EQ(reimported.sourceDirectory, original.sourceDirectory);
    // With the directories cleared on both sides, the final comparison is about the remaining
    // fields.
    reimported.sourceDirectory.reset();
    original.sourceDirectory.reset();
    EXPECT_EQ(reimported, original);
}

TEST(ThemePackageExport, EntriesSharingAFileExportItOnce)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString source = store.installedThemesDirectory() + u"/shared.icontheme"_s;
    // The two entries spell one file differently: icons/common.png and icons/./common.png.
    // Comparing the bare texts would take them for two files.
    writeManifest(source, manifestObject(u"shared"_s, u"Shared"_s,
                                         {iconEntry(u"com.one"_s, u"One"_s, u"icons/common.png"_s),
                                          iconEntry(u"com.two"_s, u"Two"_s, u"icons/./common.png"_s)}));
    writeBytes(source + u"/icons/common.png"_s, pngBytes(Qt::magenta));
    // On an empty list value(0) gives a default theme, so the check of the id fails cleanly where
    // first() would not be allowed.
    const IconTheme theme = store.loadInstalledThemes().value(0);
    ASSERT_EQ(theme.id, u"shared"_s);

    const QString target = folder.path() + u"/shared-copy.icontheme"_s;
    ASSERT_NO_THROW(store.exportTheme(theme, target));
    EXPECT_EQ(readBytes(target + u"/icons/common.png"_s), pngBytes(Qt::magenta));
    EXPECT_EQ(entryNames(target + u"/icons"_s), QStringList{u"common.png"_s});
    // The file exists once, but both applications still count as supported.
    EXPECT_EQ(store.previewThemePackage(target).supportedCount(), 2);
}

TEST(ThemePackageExport, ReplacesWhateverIsAtTheTarget)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    IconTheme glass = builtIn(u"glass-minimal"_s);
    // Cut down to one application, so that the export has a single icon to draw.
    glass.supportedBundleIDs = {u"md.obsidian"_s};

    const QString overFolder = folder.makeFolder(u"old.icontheme"_s);
    writeBytes(overFolder + u"/leftover.txt"_s, "old");
    store.exportTheme(glass, overFolder);
    // The leftover tells a replaced folder from one that was merely written into.
    EXPECT_FALSE(QFileInfo::exists(overFolder + u"/leftover.txt"_s));
    EXPECT_TRUE(QFileInfo::exists(overFolder + u"/manifest.json"_s));

    const QString overFile = folder.writeFile(u"file.icontheme"_s, "a file");
    store.writeExampleThemePackage(overFile);
    // A plain file at the target has to give way to a folder.
    EXPECT_TRUE(QFileInfo(overFile).isDir());
    EXPECT_TRUE(QFileInfo(overFile + u"/icons"_s).isDir());
}

TEST(ThemePackageExport, RefusesTargetsThatOverlapTheSourceOrTheInstalledThemes)
{
    TemporaryFolder folder;
    const QString support = folder.path() + u"/support"_s;
    const ThemePackageStore store(support, QString());
    const QString themes = store.installedThemesDirectory();
    const QString package = writePackage(themes + u"/mine.icontheme"_s, u"mine"_s, u"Mine"_s, {u"com.example.App"_s});
    writePackage(themes + u"/other.icontheme"_s, u"other"_s, u"Other"_s, {u"com.example.App"_s});
    const IconTheme mine = store.previewThemePackage(package);
    const QByteArray manifestBefore = readBytes(package + u"/manifest.json"_s);

    // In order: the package, a folder inside it, a path that leads back to it through '..', the
    // three folders above it, and another installed package. Writing over a folder above would
    // take the source with it.
    const QString refusedForInstalled[] = {package, package + u"/icons"_s, package + u"/../mine.icontheme"_s, themes,
                                           support, folder.path(), themes + u"/other.icontheme"_s};
    for (const QString &target : refusedForInstalled) {
        EXPECT_EQ(storeErrorCode([&] { store.exportTheme(mine, target); }), Code::exportTargetOverlapsSource)
            << target.toStdString();
    }
    // A built-in theme has no package of its own to protect, yet the installed themes still count:
    // even new.icontheme, which does not exist there, is refused.
    for (const QString &target : {themes, support, themes + u"/other.icontheme"_s, themes + u"/new.icontheme"_s}) {
        EXPECT_EQ(storeErrorCode([&] { store.exportTheme(builtIn(u"color-round"_s), target); }),
                  Code::exportTargetOverlapsSource)
            << target.toStdString();
        EXPECT_EQ(storeErrorCode([&] { store.writeExampleThemePackage(target); }), Code::exportTargetOverlapsSource)
            << target.toStdString();
    }
    // A link to the package is the package.
    ASSERT_TRUE(QFile::link(package, folder.path() + u"/alias"_s));
    // 'sub' does not exist, so the overlap is found only by resolving the link in the part of the
    // path that does.
    EXPECT_EQ(storeErrorCode([&] { store.exportTheme(mine, folder.path() + u"/alias/sub"_s); }),
              Code::exportTargetOverlapsSource);

    // A refusal has to come before anything is removed or written, so the manifest is unchanged
    // and both packages still load.
    EXPECT_EQ(readBytes(package + u"/manifest.json"_s), manifestBefore);
    EXPECT_EQ(store.loadInstalledThemes().size(), 2);
    EXPECT_FALSE(ThemePackageStoreError(Code::exportTargetOverlapsSource).description().isEmpty());

    // The same theme can be exported to a place apart from the installed ones, so the refusals
    // above depend on the target.
    const QString elsewhere = folder.path() + u"/exports/mine.icontheme"_s;
    EXPECT_NO_THROW(store.exportTheme(mine, elsewhere));
    EXPECT_EQ(store.previewThemePackage(elsewhere).id, u"mine"_s);
}

TEST(ThemePackageExport, ColorRoundExportsDrawTheSameIconsEachTime)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    IconTheme theme = builtIn(u"color-round"_s);
    theme.supportedBundleIDs = {u"com.google.Chrome"_s, u"com.spotify.client"_s, u"md.obsidian"_s};
    // The target needs no .icontheme ending.
    store.exportTheme(theme, folder.path() + u"/one"_s);
    store.exportTheme(theme, folder.path() + u"/two"_s);
    for (const QString &identifier : theme.supportedBundleIDs) {
        const QString file = u"/icons/"_s + identifier + u".png"_s;
        // Equal bytes mean that neither the drawing nor the PNG encoding may vary between two
        // exports.
        EXPECT_EQ(readBytes(folder.path() + u"/one"_s + file), readBytes(folder.path() + u"/two"_s + file));
        const QImage image(folder.path() + u"/one"_s + file, "PNG");
        AppIconRecord app;
        app.bundleIdentifier = identifier;
        EXPECT_EQ(image.pixelColor(512, 900), ThemeIconRenderer::backgroundColor(theme, app)) << identifier.toStdString();
    }
    // Pinned, so a later run (an export or a rollback) draws Chrome in the same colour.
    AppIconRecord chrome;
    chrome.bundleIdentifier = u"com.google.Chrome"_s;
    const QColor palette[] = {QColor(255, 149, 0), QColor(0, 122, 255), QColor(175, 82, 222), QColor(255, 45, 85),
                              QColor(52, 199, 89)};
    // The expected colour is worked out from the hash and this palette, so a change to either the
    // choice or the order of the colours is caught.
    EXPECT_EQ(ThemeIconRenderer::backgroundColor(theme, chrome),
              palette[ThemeIconRenderer::stableHash(u"com.google.Chrome"_s) % 5]);
}

TEST(ThemePackageExport, ExamplePackageListsTwelveApplicationsAndNeedsImages)
{
    TemporaryFolder folder;
    const ThemePackageStore store(folder.path() + u"/support"_s, QString());
    const QString target = folder.path() + u"/example-theme.icontheme"_s;
    store.writeExampleThemePackage(target);

    const QJsonObject manifest = readManifest(target);
    expectManifestFields(manifest, u"example-theme"_s, u"Example Theme"_s,
                         u"示例主题包，替换 icons 目录中的图片即可导入使用。"_s, u"glassMinimal"_s, false);
    const QStringList expected{u"com.adobe.Illustrator"_s,   u"com.adobe.Photoshop"_s,     u"com.apple.FinalCut"_s,
                               u"com.apple.dt.Xcode"_s,      u"com.apple.iWork.Keynote"_s, u"com.apple.iWork.Numbers"_s,
                               u"com.apple.iWork.Pages"_s,   u"com.bohemiancoding.sketch3"_s, u"com.colliderli.iina"_s,
                               u"com.culturedcode.ThingsMac"_s, u"com.docker.docker"_s,   u"com.figma.Desktop"_s};
    // The lists are compared in order, so the sorting of the entries is checked here too.
    EXPECT_EQ(entryField(manifest, u"bundleIdentifier"_s), expected);
    EXPECT_EQ(entryField(manifest, u"appName"_s).first(), u"Illustrator"_s);
    EXPECT_EQ(entryField(manifest, u"file"_s).first(), u"icons/com.adobe.Illustrator.png"_s);
    EXPECT_TRUE(QFileInfo(target + u"/icons"_s).isDir());
    // The example is a template: its manifest names pictures that the user has yet to supply.
    EXPECT_TRUE(entryNames(target + u"/icons"_s).isEmpty());

    try {
        store.previewThemePackage(target);
        FAIL();
    } catch (const ThemePackageStoreError &error) {
        // All the pictures are missing, and the message names the one of the first entry.
        EXPECT_EQ(error.description(), u"主题包缺少图标资源：icons/com.adobe.Illustrator.png。"_s);
    }
    // Puts a picture at each path the manifest names, which is all the example lacks to be
    // imported.
    for (const QString &file : entryField(manifest, u"file"_s))
        writeBytes(target + u'/' + file, pngBytes(Qt::yellow));
    EXPECT_EQ(store.importThemePackage(target).supportedCount(), 12);
}

TEST(ThemePackageExport, ShippedBundledPackageInstallsOnFirstUse)
{
    // The path starts from this source file and goes up two folders, so the test needs the source
    // tree when it runs.
    const QString resources = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + u"/../../resources"_s;
    const QString bundled = QDir::cleanPath(resources + u"/BundledThemes"_s);
    const QStringList packages = QDir(bundled).entryList({u"*.icontheme"_s}, QDir::Dirs);
    // With no packages the counts below would agree at 0 and the loops would check nothing.
    ASSERT_FALSE(packages.isEmpty()) << bundled.toStdString();

    TemporaryFolder folder;
    // The store is given the resources folder itself, not the BundledThemes folder within it.
    const ThemePackageStore store(folder.path() + u"/support"_s, resources);
    // The first call returns the number of packages it installed; the second finds them in place
    // and returns 0.
    EXPECT_EQ(store.installBundledThemesIfNeeded(), packages.size());
    EXPECT_EQ(store.installBundledThemesIfNeeded(), 0);

    const QList<IconTheme> installed = store.loadInstalledThemes();
    ASSERT_EQ(installed.size(), packages.size());
    QSet<QString> builtInIds;
    for (const IconTheme &theme : IconTheme::samples())
        builtInIds.insert(theme.id);
    for (const IconTheme &theme : installed) {
        // Shipped themes must not reuse the id of a built-in one.
        EXPECT_FALSE(builtInIds.contains(theme.id)) << theme.id.toStdString();
        EXPECT_FALSE(theme.subtitle.isEmpty());
        EXPECT_GE(theme.supportedCount(), 10);
        // A subset check: each application the theme supports must be among the popular ones.
        EXPECT_TRUE(IconTheme::popularBundleIDs().contains(theme.supportedBundleIDs));
        for (const ThemeIconAsset &asset : theme.iconAssets) {
            // Asset paths are relative to the installed package, whose folder is in
            // sourceDirectory.
            const QImage image(*theme.sourceDirectory + u'/' + asset.file, "PNG");
            EXPECT_EQ(image.size(), QSize(1024, 1024)) << asset.file.toStdString();
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
}

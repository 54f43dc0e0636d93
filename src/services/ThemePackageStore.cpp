/*
 * Reads theme package folders into IconTheme values and writes themes back out as folders.
 * Previewing, listing, installing bundled packages and importing all pass through validatedTheme,
 * which checks the manifest and each icon path before a theme is built. Copies into the installed
 * folder are first made under a hidden temporary name and then moved into place, so a half-copied
 * package does not take an id's place. Export has two steps: beginExport clears the target, writes
 * the manifest and plans the icon files, then writeIcon copies or draws them one by one. The store
 * keeps just its two folder paths; everything else is read from disk on each call.
 */
#include "services/ThemePackageStore.h"

#include "model/AppIconRecord.h"
#include "model/JsonForm.h"
#include "model/TextOrder.h"
#include "model/ThemePackageManifest.h"
#include "platform/ApplicationResources.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "platform/RegularFile.h"
#include "services/ConfigurationStore.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemePackageStoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace sorvella {

using namespace Qt::StringLiterals;

namespace {

using Code = ThemePackageStoreError::Code;

// Compared for equality on reading and written into each exported manifest, so raising it alone
// would make packages that are already installed unreadable.
constexpr qint64 supportedFormatVersion = 1;
constexpr int exampleEntryCount = 12;

// Works on the text alone: "/a/b/../c/" becomes "/a/c", and links are not followed. The prefix and
// overlap checks compare strings and rely on this form.
QString cleanAbsolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The id names a folder directly inside "Themes": it must be one visible entry there.
bool isUsableThemeId(const QString &id)
{
    // The leading-dot rule covers "." and "..", and also keeps ids apart from the ".import-" and
    // ".backup-" names used in the same folder.
    if (id.isEmpty() || id.contains(u'/') || id.startsWith(u'.'))
        return false;
    return std::none_of(id.begin(), id.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

// "com.example.Notes" gives the name "Notes" and the file "icons/com.example.Notes.png". An
// identifier made of dots alone has no parts and serves as its own name.
ThemeIconAsset defaultAsset(const QString &bundleIdentifier)
{
    const QStringList parts = bundleIdentifier.split(u'.', Qt::SkipEmptyParts);
    const QString appName = parts.isEmpty() ? bundleIdentifier : parts.last();
    return ThemeIconAsset{bundleIdentifier, appName, u"icons/"_s + bundleIdentifier + u".png"_s};
}

void writeManifest(const QString &packageDirectory, const ThemePackageManifest &manifest)
{
    writeFileAtomically(packageDirectory + u"/manifest.json"_s, encodeJson(toJson(manifest)));
}

// The prefixes passed in start with a dot, which keeps the folder out of the listing of installed
// themes; the UUID keeps simultaneous operations from meeting on one name.
QString hiddenSiblingName(const QString &prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".icontheme"_s;
}

// Restoring the previous state is best effort: the caller passes on the error that started it.
void removeQuietly(const QString &path)
{
    try {
        if (pathExists(path))
            removePath(path);
    } catch (const FileError &) {
    }
}

// Does nothing when the source is missing, which is the normal case when an import had no earlier
// package to set aside.
void moveQuietly(const QString &source, const QString &target)
{
    try {
        if (pathExists(source))
            movePath(source, target);
    } catch (const FileError &) {
    }
}

} // namespace

ThemePackageStore::ThemePackageStore()
    : ThemePackageStore(ConfigurationStore::defaultSupportDirectory(), applicationResourcesDirectory())
{
}

ThemePackageStore::ThemePackageStore(QString supportDirectory, QString resourcesDirectory)
    : m_supportDirectory(std::move(supportDirectory)), m_resourcesDirectory(std::move(resourcesDirectory))
{
}

QString ThemePackageStore::installedThemesDirectory() const
{
    return QDir(m_supportDirectory).filePath(u"Themes"_s);
}

IconTheme ThemePackageStore::validatedTheme(const QString &packageDirectory) const
{
    const QString root = cleanAbsolutePath(packageDirectory);
    const QString manifestPath = root + u"/manifest.json"_s;
    // Only a regular file, and none larger than any real manifest: a pipe or a device must not stall loading.
    constexpr qint64 maximumManifestSize = qint64(16) << 20;
    const std::optional<QByteArray> bytes = readRegularFile(manifestPath, maximumManifestSize);
    if (!bytes)
        throw ThemePackageStoreError(Code::invalidManifest);
    const std::optional<QJsonValue> json = parseJson(*bytes);
    // Text that is not JSON and JSON of the wrong shape both end as invalidManifest. The version
    // is looked at only after decoding, so unsupportedFormat is reported just for manifests that
    // still decode.
    const std::optional<ThemePackageManifest> manifest = json ? fromJson<ThemePackageManifest>(*json) : std::nullopt;
    if (!manifest)
        throw ThemePackageStoreError(Code::invalidManifest);
    if (manifest->formatVersion != supportedFormatVersion)
        throw ThemePackageStoreError(Code::unsupportedFormat);
    if (!isUsableThemeId(manifest->id))
        throw ThemePackageStoreError(Code::invalidManifest);
    if (manifest->name.isEmpty())
        throw ThemePackageStoreError(Code::invalidManifest);

    // The closing slash matters: without it "/t/pack" would also match "/t/pack-old/x.png".
    const QString rootPrefix = root.endsWith(u'/') ? root : root + u'/';
    // The package folder may itself be reached through a link, so resolved icon paths need a
    // resolved root to compare with. If "/a" links to "/b", its icons resolve below "/b/", not
    // "/a/".
    const QString resolvedRoot = QFileInfo(root).canonicalFilePath();
    const QString resolvedRootPrefix = resolvedRoot.endsWith(u'/') ? resolvedRoot : resolvedRoot + u'/';
    QSet<QString> seen;
    for (const ThemeIconAsset &entry : manifest->icons) {
        // An empty identifier or file name is reported under the same code as a repeated
        // identifier. Two entries may share one file; only identifiers must be unique.
        if (entry.bundleIdentifier.isEmpty() || entry.file.isEmpty() || seen.contains(entry.bundleIdentifier))
            throw ThemePackageStoreError(Code::duplicateBundleIdentifier);
        seen.insert(entry.bundleIdentifier);

        // With the root "/t/p", "x/../b.png" becomes "/t/p/b.png" and passes, while "../b.png"
        // becomes "/t/b.png" and fails. "." becomes the root without its slash and fails too.
        const QString path = QDir::cleanPath(root + u'/' + entry.file);
        if (!path.startsWith(rootPrefix) || entry.file.contains(QChar(0)))
            throw ThemePackageStoreError(Code::invalidAssetPath);
        // A link inside the package may still lead out of it, or back to its top.
        const QString resolved = QFileInfo(path).canonicalFilePath();
        // An empty canonical path means nothing exists there, perhaps because a link dangles. The
        // check below picks the error: a path out of the package, or just a missing file.
        if (resolved.isEmpty()) {
            if (!isSameOrInside(path, root))
                throw ThemePackageStoreError(Code::invalidAssetPath);
            throw ThemePackageStoreError::missingIconFile(entry.file);
        }
        if (!resolved.startsWith(resolvedRootPrefix))
            throw ThemePackageStoreError(Code::invalidAssetPath);
        if (!isFileOrFolder(resolved))
            throw ThemePackageStoreError::missingIconFile(entry.file);
    }
    return manifest->makeTheme(root);
}

// A bundled package that fails validation or copying ends the run with its exception; those moved
// into place before it stay installed.
int ThemePackageStore::installBundledThemesIfNeeded() const
{
    if (m_resourcesDirectory.isEmpty())
        return 0;
    const QString bundled = QDir(m_resourcesDirectory).filePath(u"BundledThemes"_s);
    const QFileInfo bundledInfo(bundled);
    if (!bundledInfo.isDir())
        return 0;

    const QString themes = installedThemesDirectory();
    makeFolder(themes);
    // Listing an unreadable folder yields an empty list, which would pass for having nothing to
    // install.
    if (!bundledInfo.isReadable())
        throw FileError(u"无法读取文件夹 %1"_s.arg(bundled));
    const QFileInfoList entries =
        QDir(bundled).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);

    int count = 0;
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() != u"icontheme"_s)
            continue;
        const IconTheme theme = validatedTheme(entry.absoluteFilePath());
        // The destination comes from the manifest's id, not from the folder's name. If two bundled
        // packages share an id, the first by name is installed and the other is skipped.
        const QString destination = themes + u'/' + theme.id + u".icontheme"_s;
        if (pathExists(destination))
            continue;
        // Copied aside first: an interrupted copy must not sit at the destination,
        // where it would block every later installation of this package.
        const QString staging = themes + u'/' + hiddenSiblingName(u".import-"_s);
        try {
            copyFolderTree(entry.absoluteFilePath(), staging);
            movePath(staging, destination);
        } catch (...) {
            removeQuietly(staging);
            throw;
        }
        ++count;
    }
    return count;
}

QList<IconTheme> ThemePackageStore::loadInstalledThemes() const
{
    const QDir themes(installedThemesDirectory());
    if (!themes.exists())
        return {};
    // Hidden entries are not asked for, so staging or backup folders left by an interrupted import
    // are not offered as themes.
    const QFileInfoList entries = themes.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);

    QList<IconTheme> installed;
    for (const QFileInfo &entry : entries) {
        // Only a refused package is skipped; a FileError still reaches the caller.
        try {
            installed.append(validatedTheme(entry.absoluteFilePath()));
        } catch (const ThemePackageStoreError &) {
            // An invalid package is simply not offered.
        }
    }

    sortByLocalizedText(installed, [](const IconTheme &theme) { return theme.name; });
    return installed;
}

IconTheme ThemePackageStore::previewThemePackage(const QString &packageDirectory) const
{
    return validatedTheme(packageDirectory);
}

// Checks the source, copies it to staging, checks the copy, moves any installed package to the
// backup, moves the copy in and checks it again. The backup is removed last, so until then a
// failure can bring the earlier package back.
IconTheme ThemePackageStore::importThemePackage(const QString &packageDirectory) const
{
    const IconTheme source = validatedTheme(packageDirectory);

    const QString themes = installedThemesDirectory();
    makeFolder(themes);
    const QString destination = themes + u'/' + source.id + u".icontheme"_s;
    const QString staging = themes + u'/' + hiddenSiblingName(u".import-"_s);
    const QString backup = themes + u'/' + hiddenSiblingName(u".backup-"_s);

    // Copy from the resolved folder, so a chosen link to a package copies the package.
    const QString resolvedSource = QFileInfo(packageDirectory).canonicalFilePath();
    // Nothing installed has been touched yet, so a failure here only has the staging copy to
    // remove.
    try {
        copyFolderTree(resolvedSource.isEmpty() ? packageDirectory : resolvedSource, staging);
    } catch (...) {
        removeQuietly(staging);
        throw;
    }

    // Tells the handler whether the destination may be deleted. If moving the installed package
    // aside throws, this is still false and that package is left alone.
    bool installedMovedAside = false;
    IconTheme installed;
    try {
        // The source may have changed during the copying, and the copy is what gets installed, so
        // it is judged by itself.
        validatedTheme(staging);
        if (pathExists(destination))
            movePath(destination, backup);
        // Set also when nothing was installed before: from here on, whatever lies at the
        // destination came from this import.
        installedMovedAside = true;
        movePath(staging, destination);
        // Read from the final folder, so the returned theme is built on that path and not on the
        // staging one, which is gone by now.
        installed = validatedTheme(destination);
    } catch (...) {
        removeQuietly(staging);
        if (installedMovedAside)
            removeQuietly(destination);
        // Must follow the removal above, which frees the destination for the earlier package.
        moveQuietly(backup, destination);
        throw;
    }

    // The new package is in place and valid; a failed clean-up of the old copy
    // is reported, but undoing the import now would restore a half-removed package.
    removePath(backup);
    return installed;
}

void ThemePackageStore::refuseOverlappingTarget(const QString &target, const QString &sourceDirectory) const
{
    // The target is removed first: it must not hold, or lie in, what is read or kept.
    const QString themes = installedThemesDirectory();
    // Tested both ways: with the source "/t/a", the targets "/t/a/icons" and "/t" are both
    // refused. A theme without a source folder is tested against the installed themes alone.
    const bool overlapsSource = !sourceDirectory.isEmpty()
                                && (isSameOrInside(target, sourceDirectory) || isSameOrInside(sourceDirectory, target));
    if (overlapsSource || isSameOrInside(target, themes) || isSameOrInside(themes, target))
        throw ThemePackageStoreError(Code::exportTargetOverlapsSource);
}

QList<ThemeIconAsset> ThemePackageStore::defaultAssets(const IconTheme &theme) const
{
    QList<ThemeIconAsset> assets;
    // The fixed order gives the same manifest for the same identifiers, whatever order the
    // collection yields them in.
    const QStringList identifiers = sortedByCodePoint(theme.supportedBundleIDs.values());
    assets.reserve(identifiers.size());
    for (const QString &identifier : identifiers)
        assets.append(defaultAsset(identifier));
    return assets;
}

IconImage ThemePackageStore::generatedIcon(const ThemeIconAsset &asset, const IconTheme &theme)
{
    AppIconRecord app;
    app.id = asset.bundleIdentifier;
    app.bundleIdentifier = asset.bundleIdentifier;
    app.name = asset.appName;
    // The record exists only to have an icon drawn from it, so its own picture is empty, in the
    // size the default canvas yields (1024 / 2 = 512).
    app.icon = IconImage(QSizeF(512, 512), {});
    app.compatibility = CompatibilityStatus::supported;
    return ThemeIconRenderer().renderIcon(app, theme, ThemeIconRenderer::defaultCanvasSize);
}

// The overlap check has to come before the removal. Once the target is cleared its former content
// is gone, and a later throw leaves the new folder partly written.
ThemePackageStore::Export ThemePackageStore::beginExport(const IconTheme &theme, const QString &targetDirectory) const
{
    const QString target = cleanAbsolutePath(targetDirectory);
    refuseOverlappingTarget(target, theme.sourceDirectory.value_or(QString()));

    if (pathExists(target))
        removePath(target);
    makeFolder(target);
    makeFolder(target + u"/icons"_s);

    QList<ThemeIconAsset> entries = theme.iconAssets.values();
    std::stable_sort(entries.begin(), entries.end(), [](const ThemeIconAsset &a, const ThemeIconAsset &b) {
        return codePointLess(a.bundleIdentifier, b.bundleIdentifier);
    });
    // A theme that lists no icon files gets one entry for each identifier it supports.
    if (entries.isEmpty())
        entries = defaultAssets(theme);

    writeManifest(target, ThemePackageManifest{supportedFormatVersion, theme.id, theme.name, theme.subtitle,
                                               theme.style, theme.requiresPro, entries});

    Export exported;
    exported.m_theme = theme;
    const QString targetPrefix = target + u'/';
    // Entries sharing one file get it once, and no entry may overwrite the manifest.
    QSet<QString> written{target + u"/manifest.json"_s};
    for (const ThemeIconAsset &entry : std::as_const(entries)) {
        // For the target "/out", the entry "icons/../manifest.json" cleans to
        // "/out/manifest.json". That path is already in the written set, so the entry is skipped.
        const QString file = QDir::cleanPath(targetPrefix + entry.file);
        if (!file.startsWith(targetPrefix) || entry.file.contains(QChar(0)))
            throw ThemePackageStoreError(Code::invalidAssetPath);
        // The manifest still lists each entry, so iconCount may be lower than its number of icons:
        // three entries of which two share a file give two.
        if (written.contains(file))
            continue;
        written.insert(file);
        // Made here, one after another, so the icons can be written in any order.
        makeFolder(QFileInfo(file).absolutePath());

        // Stays empty when the theme has no source folder or the file is no longer there;
        // writeIcon then draws the icon.
        std::optional<QString> copiedFrom;
        if (theme.sourceDirectory) {
            const QString from = QDir::cleanPath(*theme.sourceDirectory + u'/' + entry.file);
            if (isFileOrFolder(from)) {
                if (!isSameOrInside(from, *theme.sourceDirectory))
                    throw ThemePackageStoreError(Code::invalidAssetPath);
                copiedFrom = from;
            }
        }
        exported.m_icons.append({entry, file, copiedFrom});
    }
    return exported;
}

// Reads the plan without changing it, and planned icons have distinct file paths, which is what
// lets threads work on different indexes. The index must lie between 0 and iconCount() - 1.
void ThemePackageStore::Export::writeIcon(qsizetype index) const
{
    const Icon &icon = m_icons.at(index);
    if (icon.copiedFrom) {
        // Validation accepts a folder as an icon entry, so a whole tree may have to be copied.
        if (QFileInfo(*icon.copiedFrom).isDir())
            copyFolderTree(*icon.copiedFrom, icon.file);
        else
            copyFile(*icon.copiedFrom, icon.file);
        return;
    }
    // The data is PNG whatever suffix the entry's file name has.
    ThemeIconRenderer().writePNG(generatedIcon(icon.entry, m_theme), icon.file);
}

// Writes the icons in order on the calling thread; the first failure ends the export and leaves
// the files written so far.
void ThemePackageStore::exportTheme(const IconTheme &theme, const QString &targetDirectory) const
{
    const Export exported = beginExport(theme, targetDirectory);
    for (qsizetype index = 0; index < exported.iconCount(); ++index)
        exported.writeIcon(index);
}

void ThemePackageStore::writeExampleThemePackage(const QString &targetDirectory) const
{
    const QString target = cleanAbsolutePath(targetDirectory);
    refuseOverlappingTarget(target, QString());

    if (pathExists(target))
        removePath(target);
    makeFolder(target + u"/icons"_s);

    QList<ThemeIconAsset> entries;
    // Sorting before cutting makes the choice repeatable; with fewer than twelve identifiers, all
    // of them are taken.
    const QStringList identifiers = sortedByCodePoint(IconTheme::popularBundleIDs().values()).mid(0, exampleEntryCount);
    for (const QString &identifier : identifiers)
        entries.append(defaultAsset(identifier));

    // The manifest names images that are not there yet, so the skeleton is refused with
    // missingIconFile until they are added. Its id is fixed: importing a second example with the
    // id unchanged replaces the first.
    writeManifest(target, ThemePackageManifest{supportedFormatVersion, u"example-theme"_s, u"Example Theme"_s,
                                               u"示例主题包，替换 icons 目录中的图片即可导入使用。"_s,
                                               ThemeVisualStyle::glassMinimal, false, entries});
}

} // namespace sorvella

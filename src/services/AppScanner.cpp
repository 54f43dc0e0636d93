#include "services/AppScanner.h"

#include "model/TextOrder.h"
#include "platform/BundleInfo.h"
#include "platform/ImageFrames.h"
#include "platform/WorkerPools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <algorithm>

namespace sorvella {

namespace {

constexpr QSizeF shownIconSize(96, 96);

// Every ".app" below the folder, in walk order. Hidden entries are skipped
// with everything beneath them, bundles are not entered, links to folders
// are not followed and unreadable folders are passed over. Stops between
// folders once `stopped` answers true.
QStringList findApplications(const QString &folder, const std::function<bool()> &stopped)
{
    QStringList found;
    if (!QFileInfo::exists(folder))
        return found;
    // Folders already walked, by device and inode: a folder mounted inside itself must not loop.
    QSet<QPair<quint64, quint64>> walked;
    QStringList pending{folder};
    while (!pending.isEmpty() && !stopped()) {
        const QString current = pending.takeLast();
        struct stat status {};
        if (::stat(QFile::encodeName(current).constData(), &status) != 0)
            continue;
        const QPair<quint64, quint64> identity(quint64(status.st_dev), quint64(status.st_ino));
        if (walked.contains(identity))
            continue;
        walked.insert(identity);
        const QFileInfoList entries =
            QDir(current).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo &entry : entries) {
            if (entry.fileName().startsWith(u'.'))
                continue;
            if (entry.fileName().endsWith(QStringLiteral(".app"))) {
                found.append(entry.filePath());
                continue;
            }
            if (entry.isDir() && !entry.isSymLink())
                subfolders.append(entry.filePath());
        }
        // Depth first, in name order: the last pushed is walked next.
        for (auto it = subfolders.crbegin(); it != subfolders.crend(); ++it)
            pending.append(*it);
    }
    return found;
}

QString displayName(const BundleInfo &bundle, const QString &fallback)
{
    const QString displayKey = QStringLiteral("CFBundleDisplayName");
    const QString nameKey = QStringLiteral("CFBundleName");
    for (const auto &value : {bundle.localizedInfoString(displayKey), bundle.localizedInfoString(nameKey),
                              bundle.infoString(displayKey), bundle.infoString(nameKey)}) {
        if (value)
            return *value;
    }
    return fallback;
}

// The files of the icon the bundle declares, in the order bundles look for
// it: as an image resource, then as a resource of the type its name ends in.
QStringList declaredIconFiles(const BundleInfo &bundle)
{
    std::optional<QString> name = bundle.infoString(QStringLiteral("CFBundleIconFile"));
    if (!name)
        name = bundle.infoString(QStringLiteral("CFBundleIconName"));
    if (!name || name->isEmpty())
        return {};
    QStringList files;
    const QString imageFile = bundle.pathForImageResource(*name);
    if (!imageFile.isEmpty())
        files.append(imageFile);
    const qsizetype dot = name->lastIndexOf(u'.');
    const QString resource = dot > name->lastIndexOf(u'/') + 1 && dot < name->size() - 1
                                 ? bundle.pathForResource(name->left(dot), name->mid(dot + 1))
                                 : bundle.pathForResource(*name, {});
    if (!resource.isEmpty() && !files.contains(resource))
        files.append(resource);
    return files;
}

// An empty folder stands for none; as a prefix it would match every path.
bool startsWithFolder(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && path.startsWith(folder);
}

CompatibilityStatus compatibility(const QString &path, const ApplicationFolders &folders, const Workspace &workspace)
{
    if (startsWithFolder(path, folders.systemApplications))
        return CompatibilityStatus::systemProtected;
    if (workspace.isWritable(path))
        return CompatibilityStatus::supported;
    if (startsWithFolder(path, folders.applications))
        return CompatibilityStatus::needsPermission;
    return CompatibilityStatus::unknown;
}

} // namespace

AppScanner::AppScanner()
    : AppScanner(ApplicationFolders::standard())
{
}

AppScanner::AppScanner(ApplicationFolders folders)
    : AppScanner(folders, Workspace(folders.systemApplications, isWritableByUser), BundleInfo::preferredLanguages())
{
}

AppScanner::AppScanner(ApplicationFolders folders, Workspace workspace, QStringList languages)
    : m_folders(std::move(folders)), m_workspace(std::move(workspace)), m_languages(std::move(languages))
{
}

QFuture<QList<AppIconRecord>> AppScanner::scanInBackground() const
{
    return QtConcurrent::run(&WorkerPools::scans(), [scanner = *this](QPromise<QList<AppIconRecord>> &promise) {
        std::optional<QList<AppIconRecord>> records = scanner.scanUnless([&promise] { return promise.isCanceled(); });
        if (records)
            promise.addResult(std::move(*records));
    });
}

QList<AppIconRecord> AppScanner::scan() const
{
    return *scanUnless([] { return false; });
}

std::optional<QList<AppIconRecord>> AppScanner::scanUnless(const std::function<bool()> &stopped) const
{
    // The walk decides the order in which bundles are met. Reading them takes
    // nearly all the time and runs in parallel; the results keep that order,
    // so the first bundle met for an identifier is still the one listed.
    QStringList paths;
    for (const QString &root : m_folders.inScanOrder()) {
        if (!root.isEmpty())
            paths.append(findApplications(root, stopped));
    }
    const QList<std::optional<AppIconRecord>> read = QtConcurrent::blockingMapped<QList<std::optional<AppIconRecord>>>(
        &WorkerPools::bundleReads(), paths,
        [this, &stopped](const QString &path) { return stopped() ? std::nullopt : recordAt(path); });
    // Some bundles were passed over: what was read is not the list.
    if (stopped())
        return std::nullopt;

    QList<AppIconRecord> records;
    QSet<QString> seen;
    for (const std::optional<AppIconRecord> &record : read) {
        if (!record || seen.contains(record->bundleIdentifier))
            continue;
        seen.insert(record->bundleIdentifier);
        records.append(*record);
    }
    sortByLocalizedText(records, [](const AppIconRecord &app) { return app.name; });
    return records;
}

std::optional<AppIconRecord> AppScanner::recordAt(const QString &path) const
{
    auto info = BundleInfo::open(path, m_languages);
    if (!info)
        return std::nullopt;
    const QString identifier = info->bundleIdentifier().value_or(QFileInfo(path).completeBaseName());
    return record({path, identifier, std::move(*info)});
}

AppIconRecord AppScanner::record(const Bundle &bundle) const
{
    const QString &path = bundle.path;
    const WorkspaceIcon shown = m_workspace.iconForBundle(bundle.info, iconPixelSize);
    const bool shownIsCustom = shown.sourceFile == Workspace::customIconPath(path);

    // The original icon never shows the custom one; where it comes from the
    // same file as the shown icon, that bitmap is shared rather than decoded again.
    std::optional<IconImage> original;
    for (const QString &declared : declaredIconFiles(bundle.info)) {
        QList<QImage> frames = declared == shown.sourceFile ? shown.bitmaps : readImageFrames(declared, iconPixelSize);
        if (!frames.isEmpty()) {
            original = IconImage(shownIconSize, std::move(frames));
            break;
        }
    }
    if (!original) {
        const WorkspaceIcon fallback =
            shownIsCustom ? m_workspace.defaultIconForBundle(bundle.info, iconPixelSize) : shown;
        original = IconImage(QSizeF(Workspace::iconPointSize, Workspace::iconPointSize), fallback.bitmaps);
    }

    AppIconRecord record;
    record.id = bundle.identifier + u'|' + path;
    record.name = displayName(bundle.info, QFileInfo(path).completeBaseName());
    record.bundleIdentifier = bundle.identifier;
    record.path = path;
    record.version =
        bundle.info.infoString(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("未知"));
    record.icon = IconImage(shownIconSize, shown.bitmaps);
    record.originalIcon = original;
    record.compatibility = compatibility(path, m_folders, m_workspace);
    return record;
}

IconImage AppScanner::shownIcon(const QList<QImage> &bitmaps)
{
    return IconImage(shownIconSize, framesNeededFor(bitmaps, iconPixelSize));
}

IconImage AppScanner::fullSizeIcon(const QString &bundlePath) const
{
    return IconImage(shownIconSize, m_workspace.iconForFile(bundlePath).bitmaps);
}

} // namespace sorvella

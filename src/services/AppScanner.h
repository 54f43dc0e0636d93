#pragma once

#include "model/AppIconRecord.h"
#include "platform/BundleInfo.h"
#include "platform/Workspace.h"
#include "services/ApplicationFolders.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace sorvella {

// Finds the application bundles in the application folders and describes each
// one: identity, name, version, current and original icon, compatibility.
// Keeps no state; every scan walks the folders again.
class AppScanner
{
public:
    // Scanned icons keep one bitmap of this many pixels (or the largest the
    // icon has, when smaller): 96 points at two pixels a point, the largest any screen shows.
    static constexpr int iconPixelSize = 192;

    // The standard folders, with the system's write-access test.
    AppScanner();
    // Other folders; the workspace protects `folders.systemApplications`.
    explicit AppScanner(ApplicationFolders folders);
    AppScanner(ApplicationFolders folders, Workspace workspace, QStringList languages);

    // The whole walk, blocking; the bundles are read on WorkerPools::bundleReads(),
    // so it may run on any thread but one of that pool. Shares nothing, so
    // several may run at once. Never fails: what cannot be read is left out.
    QList<AppIconRecord> scan() const;
    // scan() on a worker thread of WorkerPools::scans(). Cancelling the future
    // stops the walk and the bundle reads early; a stopped scan gives no list.
    QFuture<QList<AppIconRecord>> scanInBackground() const;

    // The icon a scan shows for the bundle (its custom icon, else its declared
    // one), with every bitmap at full size: for keeping, not for showing.
    IconImage fullSizeIcon(const QString &bundlePath) const;

    // The icon a scan would show for a bundle carrying these bitmaps, so an
    // operation can show what it set without reading the bundle again.
    static IconImage shownIcon(const QList<QImage> &bitmaps);

    const ApplicationFolders &folders() const { return m_folders; }

private:
    struct Bundle
    {
        QString path;
        QString identifier;
        BundleInfo info;
    };
    // scan(), ending early with no list once `stopped` answers true.
    std::optional<QList<AppIconRecord>> scanUnless(const std::function<bool()> &stopped) const;
    // Nothing when the path is no bundle.
    std::optional<AppIconRecord> recordAt(const QString &path) const;
    AppIconRecord record(const Bundle &bundle) const;

    ApplicationFolders m_folders;
    Workspace m_workspace;
    QStringList m_languages;
};

} // namespace sorvella

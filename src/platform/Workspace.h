#pragma once

#include "platform/BundleInfo.h"
#include "platform/StagedFile.h"
#include "platform/WritabilityCheck.h"

#include <QImage>
#include <QList>
#include <QString>

namespace sorvella {

// An icon as the workspace gives it: its bitmaps and the file they were read
// from (empty for the drawn generic icon).
struct WorkspaceIcon
{
    QList<QImage> bitmaps;
    QString sourceFile;

    bool operator==(const WorkspaceIcon &) const = default;
};

// Custom icons of application bundles. Like the desktop it stands in for, it
// keeps a bundle's custom icon inside the bundle, in the file "Icon\r", and
// shows it instead of the bundle's own icon. It acts with the user's rights.
class Workspace
{
public:
    // The size in points of the icons it gives.
    static constexpr double iconPointSize = 32;

    // Protects "/System/Applications"; asks the system about write access.
    Workspace();
    // An empty protected folder protects nothing.
    Workspace(QString protectedFolder, WritabilityCheck isWritable);

    // Writes every bitmap into one multi-size ICNS at "<bundle>/Icon\r",
    // atomically. False, with nothing written, when the path is not a folder,
    // lies in the protected folder, is not writable, or there is no bitmap.
    bool setIcon(const QList<QImage> &bitmaps, const QString &path) const;
    // The same for bitmaps already encoded with encodeIcns; false for no data.
    bool setEncodedIcon(const QByteArray &icns, const QString &path) const;
    // Writes the encoded icon beside "<bundle>/Icon\r" and flushes it, to take
    // its place when committed (with others, through an AtomicWriteBatch);
    // until then the bundle shows what it showed. Nothing when setEncodedIcon
    // would refuse or the icon cannot be written.
    std::optional<StagedFile> stageEncodedIcon(const QByteArray &icns, const QString &path) const;
    // Deletes the custom icon; true when there is none. False when the path is
    // not a folder, lies in the protected folder or is not writable.
    bool removeIcon(const QString &path) const;

    // The custom icon when present and readable, else the default icon.
    // A `neededPixelSize` above 0 keeps only the one bitmap a picture of that
    // many pixels is drawn from (see readImageFrames).
    WorkspaceIcon iconForFile(const QString &path, int neededPixelSize = 0) const;
    // The same for a bundle whose Info.plist is already read.
    WorkspaceIcon iconForBundle(const BundleInfo &bundle, int neededPixelSize = 0) const;
    // The bundle's declared icon (CFBundleIconFile, else CFBundleIconName, in
    // its resources, ".icns" added when the name has no extension), else the
    // generic application icon. Never the custom icon.
    WorkspaceIcon defaultIconForFile(const QString &path, int neededPixelSize = 0) const;
    WorkspaceIcon defaultIconForBundle(const BundleInfo &bundle, int neededPixelSize = 0) const;

    bool isWritable(const QString &path) const { return m_isWritable(path); }
    QString protectedFolder() const { return m_protectedFolder; }

    static QString customIconPath(const QString &path);
    // A drawn tile at 1024 down to 16 pixels.
    static QList<QImage> genericApplicationIcon();
    // framesNeededFor of the generic icon, made once per size and shared.
    static QList<QImage> genericApplicationIcon(int neededPixelSize);

private:
    bool mayChange(const QString &path) const;
    // The encoded icon written beside the bundle's icon file, once the bundle
    // may be changed; nothing for no data or a failed write.
    static std::optional<StagedFile> stagedIcon(const QByteArray &icns, const QString &path);
    // Whether the staged icon took the icon file's place.
    static bool committed(std::optional<StagedFile> icon);

    QString m_protectedFolder;
    WritabilityCheck m_isWritable;
};

} // namespace sorvella

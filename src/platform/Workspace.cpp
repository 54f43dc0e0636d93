/*
 * Finds the icon a bundle shows and changes its custom one. A lookup tries the custom icon file,
 * then the icon the bundle declares, then a drawn tile, and moves on when a step yields no frames.
 * A change first has to pass mayChange; a new icon is then staged by stagedIcon and renamed into
 * place by committed, unless the caller takes the staged file to commit it later. A FileError
 * while writing or deleting becomes false or no value.
 */
#include "platform/Workspace.h"

#include "platform/BundleInfo.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "platform/IcnsEncoder.h"
#include "platform/ImageFrames.h"

#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace sorvella {

namespace {

// Laid out on a 1024-unit square and scaled: at size 512 the factor is 0.5, so the tile's edge at
// 100 falls on pixel 50 and the 70-unit pen is 35 pixels wide.
QImage drawGenericTile(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and those outside the tile are not painted later.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 1024.0, size / 1024.0);

    const QRectF tile(100, 100, 824, 824);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(0x9A, 0xA6, 0xB8));
    fill.setColorAt(1, QColor(0x5E, 0x6B, 0x80));
    QPainterPath shape;
    shape.addRoundedRect(tile, 185, 185);
    painter.fillPath(shape, fill);

    // A plain "A" of three strokes: the usual mark of an application.
    QPen pen(QColor(255, 255, 255, 235), 70, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(512, 280), QPointF(340, 740));
    painter.drawLine(QPointF(512, 280), QPointF(684, 740));
    painter.drawLine(QPointF(270, 600), QPointF(754, 600));
    painter.end();
    return image;
}

// sourceFile is set only when frames are returned. A key whose name is absent, finds no file or
// gives no frames yields to the next key.
QList<QImage> declaredIcon(const BundleInfo &bundle, int neededPixelSize, QString *sourceFile)
{
    for (const QString &key : {QStringLiteral("CFBundleIconFile"), QStringLiteral("CFBundleIconName")}) {
        const auto name = bundle.infoString(key);
        if (!name || name->isEmpty())
            continue;
        // "AppIcon" becomes "AppIcon.icns", while "AppIcon.png" is looked up as it stands.
        const QString fileName = QFileInfo(*name).suffix().isEmpty() ? *name + QStringLiteral(".icns") : *name;
        const QString file = bundle.pathForResource(fileName, {});
        if (file.isEmpty())
            continue;
        QList<QImage> frames = readImageFrames(file, neededPixelSize);
        if (!frames.isEmpty()) {
            *sourceFile = file;
            return frames;
        }
    }
    return {};
}

std::optional<WorkspaceIcon> customIcon(const QString &path, int neededPixelSize)
{
    const QString custom = Workspace::customIconPath(path);
    // A missing file, or one that is no regular file, reads as no frames.
    QList<QImage> frames = readImageFrames(custom, neededPixelSize);
    if (frames.isEmpty())
        return std::nullopt;
    return WorkspaceIcon{frames, custom};
}

} // namespace

Workspace::Workspace()
    : Workspace(QStringLiteral("/System/Applications"), isWritableByUser)
{
}

// An empty check falls back to isWritableByUser, since calling an empty std::function would throw.
Workspace::Workspace(QString protectedFolder, WritabilityCheck isWritable)
    : m_protectedFolder(std::move(protectedFolder)),
      m_isWritable(isWritable ? std::move(isWritable) : WritabilityCheck(isWritableByUser))
{
}

QString Workspace::customIconPath(const QString &path)
{
    return path + QStringLiteral("/Icon\r");
}

bool Workspace::mayChange(const QString &path) const
{
    // No protected folder protects nothing; an empty path would resolve to "/" and cover everything.
    const bool isProtected = !m_protectedFolder.isEmpty() && isSameOrInside(path, m_protectedFolder);
    // The check is asked last, only for an existing folder outside the protected one. isDir
    // follows links, so a link to a folder passes it.
    return QFileInfo(path).isDir() && !isProtected && m_isWritable(path);
}

bool Workspace::setIcon(const QList<QImage> &bitmaps, const QString &path) const
{
    // Checked before encoding, so a refused bundle costs no encoding.
    return mayChange(path) && committed(stagedIcon(encodeIcns(bitmaps), path));
}

bool Workspace::setEncodedIcon(const QByteArray &icns, const QString &path) const
{
    // The order matters: staging creates a missing folder, so an unchecked path could come into
    // being as a new folder.
    return mayChange(path) && committed(stagedIcon(icns, path));
}

// Permission is checked now and not again at commit. Dropping the result uncommitted removes the
// temporary.
std::optional<StagedFile> Workspace::stageEncodedIcon(const QByteArray &icns, const QString &path) const
{
    return mayChange(path) ? stagedIcon(icns, path) : std::nullopt;
}

std::optional<StagedFile> Workspace::stagedIcon(const QByteArray &icns, const QString &path)
{
    // Without this an empty file would take the place of the custom icon.
    if (icns.isEmpty())
        return std::nullopt;
    try {
        // Flushed here, on the caller's thread, so that setting it is only a rename.
        return StagedFile::writeFlushed(customIconPath(path), icns);
    } catch (const FileError &) {
        // The desktop's own call answers only yes or no.
        return std::nullopt;
    }
}

bool Workspace::committed(std::optional<StagedFile> icon)
{
    if (!icon)
        return false;
    try {
        icon->commit();
    } catch (const FileError &) {
        return false;
    }
    return true;
}

bool Workspace::removeIcon(const QString &path) const
{
    if (!mayChange(path))
        return false;
    try {
        removePath(customIconPath(path));
    } catch (const FileError &) {
        return false;
    }
    return true;
}

WorkspaceIcon Workspace::iconForFile(const QString &path, int neededPixelSize) const
{
    // Tried before the bundle is opened, so a custom icon shows even where BundleInfo cannot be
    // opened.
    if (std::optional<WorkspaceIcon> custom = customIcon(path, neededPixelSize))
        return *custom;
    return defaultIconForFile(path, neededPixelSize);
}

WorkspaceIcon Workspace::iconForBundle(const BundleInfo &bundle, int neededPixelSize) const
{
    if (std::optional<WorkspaceIcon> custom = customIcon(bundle.path(), neededPixelSize))
        return *custom;
    return defaultIconForBundle(bundle, neededPixelSize);
}

WorkspaceIcon Workspace::defaultIconForFile(const QString &path, int neededPixelSize) const
{
    if (const std::optional<BundleInfo> bundle = BundleInfo::open(path, {}))
        return defaultIconForBundle(*bundle, neededPixelSize);
    return {genericApplicationIcon(neededPixelSize), QString()};
}

WorkspaceIcon Workspace::defaultIconForBundle(const BundleInfo &bundle, int neededPixelSize) const
{
    QString source;
    QList<QImage> frames = declaredIcon(bundle, neededPixelSize, &source);
    if (!frames.isEmpty())
        return {frames, source};
    return {genericApplicationIcon(neededPixelSize), QString()};
}

QList<QImage> Workspace::genericApplicationIcon()
{
    // Drawn once; the images are shared read-only by every caller and thread.
    static const QList<QImage> tiles = [] {
        QList<QImage> all;
        for (int size : {1024, 512, 256, 128, 64, 32, 16})
            all.append(drawGenericTile(size));
        return all;
    }();
    // Copying the list only shares its data; a caller that modifies its copy detaches from the
    // others.
    return tiles;
}

QList<QImage> Workspace::genericApplicationIcon(int neededPixelSize)
{
    // Zero or less asks for the full set of seven sizes.
    if (neededPixelSize <= 0)
        return genericApplicationIcon();
    static QMutex mutex;
    static QHash<int, QList<QImage>> bySize;
    // Held across the lookup, the insertion and the copy made by the return, since an insertion
    // from another thread could rehash the table and invalidate found.
    const QMutexLocker lock(&mutex);
    auto found = bySize.constFind(neededPixelSize);
    if (found == bySize.constEnd())
        found = bySize.insert(neededPixelSize, framesNeededFor(genericApplicationIcon(), neededPixelSize));
    return *found;
}

} // namespace sorvella

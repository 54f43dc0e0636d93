#include "services/IconImageProcessor.h"

#include <QHash>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace sorvella {

namespace {

// Where the source goes in one square bitmap: aspect fill, centred.
struct Placement
{
    QSize target;
    QPoint origin;
    int neededWidth = 0;
};

Placement placementIn(int size, double w, double h)
{
    const double scale = std::max(size / w, size / h);
    const double drawnWidth = w * scale;
    const double drawnHeight = h * scale;
    const QSize target(std::max(1, int(std::lround(drawnWidth))), std::max(1, int(std::lround(drawnHeight))));
    return {target,
            QPoint(int(std::floor((size - target.width()) / 2.0)), int(std::floor((size - target.height()) / 2.0))),
            int(std::ceil(drawnWidth))};
}

// Qt averages only from half size down; nearer sizes go through its painter instead.
bool isShrunk(const QImage &from, QSize target)
{
    return target.width() * 2 <= from.width() && target.height() * 2 <= from.height();
}

// Shrinking works on premultiplied (or opaque) pixels.
bool isScalable(const QImage &frame)
{
    return frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_RGB32;
}

QImage::Format scalableFormat(const QImage &frame)
{
    return frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

} // namespace

const QList<int> &IconImageProcessor::bitmapSizes()
{
    static const QList<int> sizes = {1024, 512, 256, 128, 64, 32, 16};
    return sizes;
}

IconImage IconImageProcessor::normalizedImage(IconImage source) const
{
    const QSizeF pointSize = source.size();
    const double w = pointSize.width();
    const double h = pointSize.height();
    if (!(w > 0 && h > 0))
        return source;

    QList<QImage> frames = source.bitmaps();
    // Once the caller's image is let go, these frames may be the only
    // holders of the pixels. A frame that is only ever shrunk is then
    // converted in place, so a large source is not held twice; one that is
    // also drawn as it is gets a converted copy for shrinking.
    source = IconImage();
    QSet<qint64> shrunk;
    QSet<qint64> drawnAsIs;
    {
        const IconImage view(pointSize, frames);
        for (int size : bitmapSizes()) {
            const Placement placement = placementIn(size, w, h);
            const QImage from = view.bestBitmap(placement.neededWidth);
            const bool shrinks = from.size() != placement.target && isShrunk(from, placement.target);
            (shrinks ? shrunk : drawnAsIs).insert(from.cacheKey());
        }
    }
    for (QImage &frame : frames) {
        if (!isScalable(frame) && shrunk.contains(frame.cacheKey()) && !drawnAsIs.contains(frame.cacheKey()))
            frame.convertTo(scalableFormat(frame));
    }
    const IconImage prepared(pointSize, std::move(frames));
    QHash<qint64, QImage> convertedCopies;
    const auto scalable = [&convertedCopies](const QImage &image) {
        if (isScalable(image))
            return image;
        auto found = convertedCopies.constFind(image.cacheKey());
        if (found == convertedCopies.constEnd())
            found = convertedCopies.insert(image.cacheKey(), image.convertToFormat(scalableFormat(image)));
        return *found;
    };

    QList<QImage> bitmaps;
    for (int size : bitmapSizes()) {
        const Placement placement = placementIn(size, w, h);
        const QImage from = prepared.bestBitmap(placement.neededWidth);
        // A frame that fills the square exactly is the bitmap itself: drawing
        // it over transparent pixels would reproduce every pixel.
        if (from.size() == QSize(size, size) && placement.target == from.size()
            && from.format() == QImage::Format_ARGB32_Premultiplied) {
            bitmaps.append(from);
            continue;
        }

        QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
        if (bitmap.isNull())
            continue;
        bitmap.fill(Qt::transparent);
        if (!from.isNull()) {
            // QImage::scaled averages over the source when shrinking; a
            // painter's smooth transform would only sample it.
            const QImage scaled = from.size() == placement.target ? from
                : isShrunk(from, placement.target)
                    ? scalable(from).scaled(placement.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    : from.scaled(placement.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&bitmap);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(placement.origin, scaled);
        }
        bitmaps.append(bitmap);
    }
    return IconImage(QSizeF(512, 512), bitmaps);
}

} // namespace sorvella

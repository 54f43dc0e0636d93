#include "services/IconImageProcessor.h"

#include "platform/ImageScaling.h"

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
    // holders of the pixels; each one drawn from is then converted in place
    // to the format Qt scales on the calling thread, so a large source is
    // not held twice. Drawn unscaled, a converted frame gives the pixels the
    // original gave.
    source = IconImage();
    QSet<qint64> used;
    {
        const IconImage view(pointSize, frames);
        for (int size : bitmapSizes())
            used.insert(view.bestBitmap(placementIn(size, w, h).neededWidth).cacheKey());
    }
    for (QImage &frame : frames) {
        if (used.contains(frame.cacheKey()))
            convertForSmoothScaling(frame);
    }
    const IconImage prepared(pointSize, std::move(frames));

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
            // Qt's smooth scale averages over the source when shrinking; a
            // painter's smooth transform would only sample it.
            const QImage scaled = from.size() == placement.target ? from : smoothlyScaled(from, placement.target);
            QPainter painter(&bitmap);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(placement.origin, scaled);
        }
        bitmaps.append(bitmap);
    }
    return IconImage(QSizeF(512, 512), bitmaps);
}

} // namespace sorvella

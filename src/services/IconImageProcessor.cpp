#include "services/IconImageProcessor.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace sorvella {

const QList<int> &IconImageProcessor::bitmapSizes()
{
    static const QList<int> sizes = {1024, 512, 256, 128, 64, 32, 16};
    return sizes;
}

IconImage IconImageProcessor::normalizedImage(const IconImage &source) const
{
    const double w = source.size().width();
    const double h = source.size().height();
    if (!(w > 0 && h > 0))
        return source;

    // Shrinking converts the source to premultiplied (or opaque) pixels
    // first; doing that once per source bitmap spares it for every size.
    QHash<qint64, QImage> prepared;
    const auto scalable = [&prepared](const QImage &image) {
        if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32)
            return image;
        auto found = prepared.constFind(image.cacheKey());
        if (found == prepared.constEnd())
            found = prepared.insert(image.cacheKey(),
                                    image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                  : QImage::Format_RGB32));
        return *found;
    };

    QList<QImage> bitmaps;
    for (int size : bitmapSizes()) {
        QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
        if (bitmap.isNull())
            continue;
        bitmap.fill(Qt::transparent);

        const double scale = std::max(size / w, size / h);
        const double drawnWidth = w * scale;
        const double drawnHeight = h * scale;
        const QImage from = source.bestBitmap(int(std::ceil(drawnWidth)));
        if (!from.isNull()) {
            // QImage::scaled averages over the source when shrinking; a
            // painter's smooth transform would only sample it.
            const QSize target(std::max(1, int(std::lround(drawnWidth))), std::max(1, int(std::lround(drawnHeight))));
            // Qt averages only from half size down; nearer sizes go through its painter instead.
            const bool shrinking = target.width() * 2 <= from.width() && target.height() * 2 <= from.height();
            const QImage scaled = from.size() == target ? from
                : shrinking ? scalable(from).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            : from.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&bitmap);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(QPoint(int(std::floor((size - target.width()) / 2.0)),
                                     int(std::floor((size - target.height()) / 2.0))),
                              scaled);
        }
        bitmaps.append(bitmap);
    }
    return IconImage(QSizeF(512, 512), bitmaps);
}

} // namespace sorvella

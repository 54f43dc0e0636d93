/*
 * Renders an icon into a transparent pixmap that covers the box at the screen's pixel density. The
 * icon is placed in box coordinates, scaled once to device pixels, then drawn; without a usable
 * bitmap the pixmap stays transparent but keeps its full size.
 */
#include "ui/kit/IconPixmap.h"

#include "platform/ImageScaling.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

QRectF placedRect(QSizeF image, QSizeF box, IconScaling scaling)
{
    // An empty image size has no proportions to keep, so it fills the box as well.
    if (scaling == IconScaling::stretch || image.isEmpty())
        return QRectF(QPointF(0, 0), box);
    // A 200 × 100 image in a 50 × 50 box becomes 50 × 25, placed at (0, 12.5).
    const QSizeF fitted = image.scaled(box, Qt::KeepAspectRatio);
    return QRectF(QPointF((box.width() - fitted.width()) / 2.0, (box.height() - fitted.height()) / 2.0), fitted);
}

} // namespace

QPixmap iconPixmap(const IconImage &icon, QSizeF box, qreal cornerRadius, qreal devicePixelRatio,
                   IconScaling scaling)
{
    // Ratios below 1 count as 1. Sizes round up so the box is covered: 15 points at 1.5 give 23
    // pixels.
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatio);
    QPixmap pixmap(qCeil(box.width() * ratio), qCeil(box.height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (icon.isNull() || !icon.hasBitmap())
        return pixmap;

    const QRectF target = placedRect(icon.size(), box, scaling);
    const QImage bitmap = icon.bestBitmap(qCeil(qMax(target.width(), target.height()) * ratio));
    if (bitmap.isNull())
        return pixmap;
    // Scale once to the exact pixel size, smoothly; painting a larger bitmap
    // into a smaller rectangle would sample it.
    const QImage scaled =
        smoothlyScaled(bitmap, QSize(qMax(1, qRound(target.width() * ratio)), qMax(1, qRound(target.height() * ratio))));

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip follows the box, not the fitted image, so an icon with empty bands beside it may
    // keep square corners.
    if (cornerRadius > 0)
        painter.setClipPath(Shapes::roundedRect(QRectF(QPointF(0, 0), box), cornerRadius));
    painter.drawImage(target, scaled);
    return pixmap;
}

} // namespace sorvella

/*
 * Draws into a clear layer no larger than the part of the area on the canvas, then blends it
 * there; an area off the canvas never calls `paint`.
 */
#include "platform/LayerPainting.h"

#include <QPainter>

namespace sorvella {

void paintThroughLayer(QImage &canvas, const QRect &area, const std::function<void(QPainter &)> &paint)
{
    const QRect covered = area.intersected(canvas.rect());
    if (covered.isEmpty())
        return;
    QImage layer(covered.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        // Over clear pixels, replacing gives what blending over them would.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // With covered starting at (10, 20), canvas point (12, 25) lands on layer pixel (2, 5).
        painter.translate(-covered.topLeft());
        paint(painter);
    }
    QPainter painter(&canvas);
    painter.drawImage(covered.topLeft(), layer);
}

} // namespace sorvella

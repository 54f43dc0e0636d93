/*
 * Builds rounded paths and paints panels, borders and row separators with them. The painting
 * methods put the painter's pen, brush and hints back as they found them.
 */
#include "ui/kit/Shapes.h"

#include <QPainter>

#include <algorithm>

namespace sorvella {

QPainterPath Shapes::roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    // A 40 by 20 rectangle with radius 15 gets 10, and a negative radius gets 0. The sides must
    // not be negative, as std::clamp needs its upper bound at or above the lower.
    const qreal limited = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2.0);
    path.addRoundedRect(rect, limited, limited);
    return path;
}

QPainterPath Shapes::capsule(const QRectF &rect)
{
    return roundedRect(rect, std::min(rect.width(), rect.height()) / 2.0);
}

void Shapes::paintPanel(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
                        const std::optional<QColor> &border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(roundedRect(rect, radius));
    painter.restore();
    // Stroked after the fill, so the border lies on top of it.
    if (border)
        strokeBorder(painter, rect, radius, *border);
}

void Shapes::strokeBorder(QPainter &painter, const QRectF &rect, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Moving in by half the pen keeps the stroke inside: a 100 by 40 rectangle with radius 8 is
    // stroked along 99 by 39 with radius 7.5.
    painter.drawPath(roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    painter.restore();
}

QColor Shapes::rowSeparatorColor()
{
    static const QColor value = QColor::fromRgbF(0.93f, 0.96f, 0.95f, 1.0f);
    return value;
}

void Shapes::paintRowSeparator(QPainter &painter, const QRectF &rowRect)
{
    painter.fillRect(QRectF(rowRect.left(), rowRect.bottom() - 1.0, rowRect.width(), 1.0), rowSeparatorColor());
}

} // namespace sorvella

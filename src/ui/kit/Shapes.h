#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

namespace sorvella {

// Paths and fills shared by the painted components. Corners are circular arcs;
// a radius larger than half the shorter side is cut to it, so small shapes
// stay capsules instead of folding over.
struct Shapes final
{
    Shapes() = delete;

    static QPainterPath roundedRect(const QRectF &rect, qreal radius);
    static QPainterPath capsule(const QRectF &rect);

    // Fills the rounded rectangle, then strokes a 1-point border along it,
    // kept inside the rectangle so a widget's own edge does not cut it in half.
    static void paintPanel(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
                           const std::optional<QColor> &border);
    static void strokeBorder(QPainter &painter, const QRectF &rect, qreal radius, const QColor &colour);

    // The 1-point rule that ends every row listed in a panel (sRGB 0.93, 0.96, 0.95),
    // laid over the row's bottom edge.
    static QColor rowSeparatorColor();
    static void paintRowSeparator(QPainter &painter, const QRectF &rowRect);
};

} // namespace sorvella

/*
 * Paints the application's icon in code, layer by layer: tile, bar, then plus. The coordinates are
 * given from the bottom left and turned into Qt's top-left ones by the two fromBottomLeft helpers.
 */
#include "ui/main/RuntimeAppIcon.h"

#include "ui/kit/StandardColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace sorvella {

namespace {

constexpr int canvas = 512;

// The drawing was laid out with the origin at the bottom left, y upwards.
QRectF fromBottomLeft(qreal x, qreal y, qreal width, qreal height)
{
    // The bar's y = 300 and height = 86 give a top edge of 512 - 300 - 86 = 126.
    return QRectF(x, canvas - y - height, width, height);
}

QPointF fromBottomLeft(qreal x, qreal y)
{
    return QPointF(x, canvas - y);
}

} // namespace

QImage makeRuntimeAppIcon()
{
    QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QPainterPath tile;
    tile.addRoundedRect(fromBottomLeft(42, 42, 428, 428), 110, 110);
    painter.fillPath(tile, QColor::fromRgbF(0.05f, 0.58f, 0.53f, 1.0f));

    QColor barColour = StandardColor::white();
    barColour.setAlphaF(0.24f);
    QPainterPath bar;
    bar.addRoundedRect(fromBottomLeft(112, 300, 288, 86), 43, 43);
    painter.fillPath(bar, barColour);

    // The round caps add half the pen's width, 21, so each stroke spans 139 to 373.
    QPen plus(StandardColor::white(), 42, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(plus);
    painter.drawLine(fromBottomLeft(256, 160), fromBottomLeft(256, 352));
    painter.drawLine(fromBottomLeft(160, 256), fromBottomLeft(352, 256));
    painter.end();
    return image;
}

} // namespace sorvella

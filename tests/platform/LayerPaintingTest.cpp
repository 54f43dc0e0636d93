/*
 * Paints the same shapes twice, once straight onto a copy of the application tile and once through
 * paintThroughLayer, and expects identical pixels. A second test runs a layered fill while Qt's
 * thread pool is busy, to show that it does not wait for the pool.
 */
#include "platform/LayerPainting.h"
#include "platform/Workspace.h"
#include "support/BusyQtPool.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

using namespace sorvella;
using sorvella::testing::finishesWhileQtPoolIsBusy;

namespace {

// The generic application tile: opaque, antialiased and clear pixels to draw over.
QImage canvas()
{
    // The deep copy gives each caller its own pixels to paint on.
    return Workspace::genericApplicationIcon().first().copy();
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

TEST(LayerPainting, GivesThePixelsOfPaintingStraightOntoTheCanvas)
{
    const QPainterPath highlight = roundedRect(QRectF(170.3, 224.7, 684.1, 239.6), 119.8);
    const QPainterPath edge = roundedRect(QRectF(102.4, 102.4, 819.2, 819.2), 204.8);
    const QPainterPath pastTheCorner = roundedRect(QRectF(700.5, -80.25, 500, 400), 90);
    // The bounds must cover all that is painted. The 18.4 wide stroke reaches 9.2 beyond its path,
    // hence the margin of 20 on that row; pastTheCorner begins at y -80.25, above the canvas.
    const struct
    {
        const char *why;
        QRectF bounds;
        std::function<void(QPainter &)> paint;
    } cases[] = {
        {"a translucent fill", highlight.controlPointRect(),
         [&](QPainter &p) { p.fillPath(highlight, QColor::fromRgbF(1, 1, 1, 0.3f)); }},
        {"a translucent stroke over the edge", edge.controlPointRect().adjusted(-20, -20, 20, 20),
         [&](QPainter &p) { p.strokePath(edge, QPen(QColor::fromRgbF(1, 1, 1, 0.18f), 18.4)); }},
        {"a fill reaching past the canvas", pastTheCorner.controlPointRect(),
         [&](QPainter &p) { p.fillPath(pastTheCorner, QColor(255, 0, 80, 120)); }},
        {"an opaque fill", highlight.controlPointRect(), [&](QPainter &p) { p.fillPath(highlight, Qt::darkBlue); }},
    };
    for (const auto &c : cases) {
        QImage direct = canvas();
        {
            // The painter ends with this scope, before the image is compared. Antialiasing is set
            // here and not in the callbacks, so the layer's painter must have it on as well for
            // the pixels to match.
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing);
            c.paint(painter);
        }
        QImage layered = canvas();
        // The bounds grow outwards to whole pixels and then by one more for soft edges: the
        // highlight spans x 170.3 to 854.4, which becomes 170 to 855 and then 169 to 856.
        paintThroughLayer(layered, c.bounds.toAlignedRect().adjusted(-1, -1, 1, 1), c.paint);
        EXPECT_TRUE(layered == direct) << c.why;
    }
}

TEST(LayerPainting, ATranslucentFillLeavesQtsPoolAlone)
{
    const QPainterPath wide = roundedRect(QRectF(50, 50, 924, 924), 200);
    const auto fill = [&](QPainter &p) { p.fillPath(wide, QColor::fromRgbF(1, 1, 1, 0.3f)); };
    QImage tile = canvas();
    EXPECT_TRUE(finishesWhileQtPoolIsBusy([&] { paintThroughLayer(tile, QRect(0, 0, 1024, 1024), fill); }));
    // Shows that the fill did paint, so the check above was not passed by doing nothing.
    EXPECT_NE(tile, canvas());
}

#pragma once

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

namespace sorvella {

// Paints over a premultiplied canvas what `paint` draws within `area`
// (canvas pixels), with the pixels drawing it there directly gives, for
// drawing in solid colours that covers each pixel once: one fill, or the
// stroke of a pen wider than a pixel. Qt's raster engine hands a translucent
// fill of many spans to its global pool and waits for it unless the caller
// is one of that pool's own workers; a fill that replaces pixels, and a
// picture drawn over another, it does on the calling thread. So the drawing
// replaces the pixels of a clear layer, which is then drawn over the canvas.
// `paint` gets an antialiasing painter in canvas coordinates.
void paintThroughLayer(QImage &canvas, const QRect &area, const std::function<void(QPainter &)> &paint);

} // namespace sorvella

#pragma once

#include <QImage>

namespace sorvella {

// The image smoothly scaled to fit a square of `side` pixels, its aspect ratio
// kept. Qt 6.4 shrinks a picture with a colour table to half or less in its
// own format, with a palette it makes up (one-bit pictures turn black or
// white), so such a picture is scaled in 32-bit pixels.
QImage fittedSmoothly(const QImage &image, int side);

} // namespace sorvella

#pragma once

#include <QImage>
#include <QSize>

namespace sorvella {

// Conversions and smooth scales done on the calling thread. Qt 6.4 splits a
// large conversion, or its averaging scaler's work on a large source, across
// its global pool unless the caller is one of that pool's own workers, and
// the caller waits; a smooth scale of another format than the scaler's own
// it draws through a painter, whose fill it splits the same way. Work on a
// pool of the program's own would then fill Qt's pool, which the window
// paints with.

// The format Qt's averaging scaler works in: premultiplied for an image with
// an alpha channel, else opaque RGB32.
QImage::Format smoothScalingFormat(const QImage &image);

// Converts the image to its smooth scaling format a strip of rows at a time,
// with the pixels a whole conversion gives. When the depth stays it converts
// in place, so an image held nowhere else is not held twice (a shared one is
// copied first, the other holders keep theirs).
void convertForSmoothScaling(QImage &image);

// The image scaled to `size` (fitted as `mode` says) with the pixels
// QImage::scaled gives for it in its smooth scaling format. A large source
// shrunk by a whole factor in height is scaled in bands of rows; other large
// sources are left to Qt, which may still split them.
QImage smoothlyScaled(QImage image, const QSize &size, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

} // namespace sorvella

#pragma once

#include <QImage>
#include <QSize>

class QImageReader;

namespace sorvella {

// The size a picture is shown at as a thumbnail: at most longestSide pixels
// on its longer side, aspect kept, never below one pixel; a smaller picture
// keeps its size.
QSize thumbnailSize(QSize size, int longestSide);

// The picture scaled smoothly down to its thumbnail size.
QImage fittedThumbnail(const QImage &image, int longestSide);

// Reads the reader's picture as a thumbnail: decoded at that size where the
// format can scale while decoding, fitted afterwards where it cannot. Null
// when the picture cannot be read. Any thread.
QImage readThumbnail(QImageReader &reader, int longestSide);

} // namespace sorvella

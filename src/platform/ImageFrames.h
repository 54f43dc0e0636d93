#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace sorvella {

// Larger than any icon or picture worth reading; a file beyond it is not read.
inline constexpr qint64 maximumImageFileSize = qint64(256) << 20;

// Every bitmap of an image file: each size of an ICNS, each page of a TIFF,
// the one image of other formats. The format is taken from the content, not
// the name. A bitmap that cannot be decoded (an ICNS chunk in a codec this
// system lacks) is left out and the others are still read; an ICNS of which
// no chunk decodes (one of state variants only) is read as Qt's ICNS reader
// reads it. Empty when the file is no regular file, is too large, or holds no
// readable image.
QList<QImage> readImageFrames(const QString &path);

// As above, but only the one bitmap a picture of `neededPixelSize` pixels is
// drawn from (every bitmap when the size is 0): the smallest at least that
// big, else the largest, scaled down to the needed size when it is larger.
// Of an ICNS only the chunk table and that chunk are read.
QList<QImage> readImageFrames(const QString &path, int neededPixelSize);

// Of bitmaps already in memory, the one chosen as above; all of them when the size is 0.
QList<QImage> framesNeededFor(const QList<QImage> &bitmaps, int neededPixelSize);

} // namespace sorvella

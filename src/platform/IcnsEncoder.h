#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace sorvella {

// The pixel sizes an ICNS file can hold, one PNG chunk each.
const QList<int> &icnsPixelSizes();

// One ICNS chunk: the four-letter type, the big-endian length of the whole
// chunk and the data. The file itself is the chunk "icns" of all its chunks.
QByteArray icnsChunk(const QByteArray &type, const QByteArray &data);

// Encodes the bitmaps as one multi-size ICNS of PNG chunks. A bitmap that is
// not a square of a standard size is fitted, centred, onto the next standard
// square (at most 1024); when two bitmaps land on one size the first is kept.
// Empty when there is no bitmap or one cannot be encoded.
QByteArray encodeIcns(const QList<QImage> &bitmaps);

} // namespace sorvella

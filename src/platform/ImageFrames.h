#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace sorvella {

// Every bitmap of an image file: each size of an ICNS, each page of a TIFF,
// the one image of other formats. The format is taken from the content, not
// the name. Empty when the file holds no readable image.
QList<QImage> readImageFrames(const QString &path);

// As above, but of a multi-size file only (all of them when the size is 0) the bitmaps a picture of
// `neededPixelSize` pixels is drawn from: the smaller ones and the smallest
// at least that big. ICNS files of PNG chunks decode only those chunks.
QList<QImage> readImageFrames(const QString &path, int neededPixelSize);

// Of bitmaps already in memory, those a picture of `neededPixelSize` pixels
// is drawn from, as above; all of them when the size is 0.
QList<QImage> framesNeededFor(const QList<QImage> &bitmaps, int neededPixelSize);

} // namespace sorvella

/*
 * Works out a thumbnail's size and brings a picture to it, preferably while decoding, so that a
 * large picture need not be held at full size first.
 */
#include "ui/kit/ThumbnailReading.h"

#include <QImageReader>

namespace sorvella {

QSize thumbnailSize(QSize size, int longestSide)
{
    if (qMax(size.width(), size.height()) <= longestSide)
        return size;
    // With a longest side of 100, a 1000 by 2 picture scales to 100 by 0, which expandedTo lifts
    // to 100 by 1.
    return size.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage fittedThumbnail(const QImage &image, int longestSide)
{
    const QSize wanted = thumbnailSize(image.size(), longestSide);
    // A null image has size 0 by 0 and leaves here unchanged, so a failed read stays null.
    if (wanted == image.size())
        return image;
    // The ratio is already settled in wanted; keeping it again here could undo the one-pixel
    // minimum.
    return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage readThumbnail(QImageReader &reader, int longestSide)
{
    const QSize size = reader.size();
    if (size.isValid()) {
        const QSize wanted = thumbnailSize(size, longestSide);
        // Has to come before read, and stays set on the caller's reader afterwards.
        if (wanted != size)
            reader.setScaledSize(wanted);
    }
    // Formats that do not tell their size before decoding are fitted afterwards.
    return fittedThumbnail(reader.read(), longestSide);
}

} // namespace sorvella

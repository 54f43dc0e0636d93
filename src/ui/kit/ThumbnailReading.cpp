#include "ui/kit/ThumbnailReading.h"

#include "platform/ImageScaling.h"

#include <QImageReader>

namespace sorvella {

namespace {

bool hasColourTable(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

} // namespace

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
    if (wanted == image.size())
        return image;
    return smoothlyScaled(image, wanted);
}

QImage readThumbnail(QImageReader &reader, int longestSide)
{
    // A reader asked for a smaller size scales a picture with a colour table in
    // its own format, with a palette Qt makes up; such pictures are fitted afterwards.
    const QSize size = hasColourTable(reader.imageFormat()) ? QSize() : reader.size();
    if (size.isValid()) {
        const QSize wanted = thumbnailSize(size, longestSide);
        if (wanted != size)
            reader.setScaledSize(wanted);
    }
    // Formats that do not tell their size before decoding are fitted afterwards.
    return fittedThumbnail(reader.read(), longestSide);
}

} // namespace sorvella

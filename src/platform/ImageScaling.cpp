#include "platform/ImageScaling.h"

namespace sorvella {

QImage fittedSmoothly(const QImage &image, int side)
{
    const QImage source = image.colorCount() == 0 ? image
        : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace sorvella

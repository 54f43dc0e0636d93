#include "platform/ImageScaling.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace sorvella {

namespace {

// Qt splits a conversion, and its averaging scaler a source, from twice this
// many pixels on; one strip or band of fewer it does at once.
constexpr qint64 splitPixels = qint64(1) << 16;

int stripRows(int width)
{
    return int(std::max<qint64>(1, splitPixels / std::max(1, width)));
}

// Qt 6.4's solid fills (QImage::fill, a painter's fill of a colour) leave the
// upper halves of the vector registers in use, and its averaging scaler, built
// for SSE4, then runs several times slower on that thread (five times as slow,
// 1024 to 16 pixels, on AMD EPYC). Clearing them first costs nothing.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void zeroUpperHalves()
{
    _mm256_zeroupper();
}

void clearVectorUpperHalves()
{
    if (__builtin_cpu_supports("avx"))
        zeroUpperHalves();
}
#else
void clearVectorUpperHalves() {}
#endif

QImage qtsSmoothScale(const QImage &image, const QSize &size)
{
    clearVectorUpperHalves();
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void copyRows(const QImage &from, QImage &to, int firstRow)
{
    const size_t rowBytes = size_t(from.width()) * size_t(from.depth() / 8);
    for (int row = 0; row < from.height(); ++row)
        std::memcpy(to.scanLine(firstRow + row), from.constScanLine(row), rowBytes);
}

void copyMetadata(const QImage &from, QImage &to)
{
    to.setDevicePixelRatio(from.devicePixelRatio());
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setColorSpace(from.colorSpace());
}

// Rows of `image` seen as an image of their own; a palette image keeps its colours.
QImage rowsOf(const QImage &image, const uchar *pixels, int firstRow, int rows)
{
    QImage part(pixels + firstRow * image.bytesPerLine(), image.width(), rows, image.bytesPerLine(), image.format());
    if (!image.colorTable().isEmpty())
        part.setColorTable(image.colorTable());
    return part;
}

} // namespace

QImage::Format smoothScalingFormat(const QImage &image)
{
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

void convertForSmoothScaling(QImage &image)
{
    const QImage::Format target = smoothScalingFormat(image);
    if (image.isNull() || image.format() == target)
        return;
    const int rows = stripRows(image.width());
    if (image.depth() == 32) {
        // bits() copies a shared image, so the other holders keep their pixels.
        const uchar *const pixels = image.bits();
        for (int y = 0; y < image.height(); y += rows) {
            const QImage converted =
                rowsOf(image, pixels, y, std::min(rows, image.height() - y)).convertToFormat(target);
            copyRows(converted, image, y);
        }
        image.reinterpretAsFormat(target);
        return;
    }
    QImage converted(image.size(), target);
    if (converted.isNull()) {
        image = converted;
        return;
    }
    for (int y = 0; y < image.height(); y += rows)
        copyRows(rowsOf(image, image.constBits(), y, std::min(rows, image.height() - y)).convertToFormat(target),
                 converted, y);
    copyMetadata(image, converted);
    image = converted;
}

QImage smoothlyScaled(QImage image, const QSize &size, Qt::AspectRatioMode mode)
{
    if (image.isNull() || size.isEmpty())
        return {};
    const QSize target = image.size().scaled(size, mode).expandedTo(QSize(1, 1));
    convertForSmoothScaling(image);
    if (image.isNull() || target == image.size())
        return image;

    const qint64 pixels = qint64(image.width()) * image.height();
    const bool splitByQt = pixels >= 2 * splitPixels && target.height() > 1;
    const int factor = image.height() % target.height() == 0 ? image.height() / target.height() : 0;
    if (!splitByQt || factor < 2)
        return qtsSmoothScale(image, target);

    // With a whole factor, each target row averages its own source rows with
    // the weights of the whole picture, so bands of rows scaled on their own
    // give the same pixels.
    QImage scaled(target, image.format());
    if (scaled.isNull())
        return scaled;
    const qint64 rowPixels = qint64(image.width()) * factor;
    const int bandRows = int(std::max<qint64>(1, (2 * splitPixels - 1) / rowPixels));
    for (int row = 0; row < target.height(); row += bandRows) {
        const int rows = std::min(bandRows, target.height() - row);
        const QImage band = rowsOf(image, image.constBits(), row * factor, rows * factor);
        copyRows(qtsSmoothScale(band, QSize(target.width(), rows)), scaled, row);
    }
    copyMetadata(image, scaled);
    return scaled;
}

} // namespace sorvella

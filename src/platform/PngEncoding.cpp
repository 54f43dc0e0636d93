#include "platform/PngEncoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <png.h>

#include <array>
#include <csetjmp>

namespace sorvella {

namespace {

// Images this large take tens of milliseconds to encode; smaller ones are not worth remembering.
constexpr qint64 rememberedPixelCount = 512 * 512;

struct RememberedPng
{
    qint64 key = 0;
    QByteArray png;
};

// Per thread, so that workers encoding different applications never share or lock.
thread_local std::array<RememberedPng, 2> remembered;
thread_local std::size_t nextRemembered = 0;

void appendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flushNothing(png_structp) {}

// Kept free of objects with destructors: libpng leaves by longjmp on an error.
bool writeRows(png_structp png, png_infop info, const QImage &pixels, int colorType, QByteArray *out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendToBuffer, flushNothing);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One fixed filter and a low level: about five times faster than trying
    // every filter at the default level, at a modest cost in size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height(); ++y)
        png_write_row(png, pixels.constScanLine(y));
    png_write_end(png, info);
    return true;
}

// Formats with more than 8 bits a sample, or a colour profile to keep, go
// through Qt's writer, which stores them without loss.
bool needsQtWriter(const QImage &image)
{
    if (image.colorSpace().isValid())
        return true;
    switch (image.format()) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

std::optional<QByteArray> encodedByQt(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || png.isEmpty())
        return std::nullopt;
    return png;
}

std::optional<QByteArray> encodedFast(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (pixels.isNull())
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    out.reserve(qsizetype(pixels.sizeInBytes() / 8));
    const bool written = info && writeRows(png, info, pixels, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written || out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QByteArray> encodePng(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    const bool worthRemembering = qint64(image.width()) * image.height() >= rememberedPixelCount;
    // The key changes whenever the pixels are touched, so a hit is always the same picture.
    const qint64 key = image.cacheKey();
    if (worthRemembering) {
        for (const RememberedPng &entry : remembered) {
            if (entry.key == key && !entry.png.isEmpty())
                return entry.png;
        }
    }
    std::optional<QByteArray> png = needsQtWriter(image) ? encodedByQt(image) : encodedFast(image);
    if (png && worthRemembering) {
        remembered[nextRemembered] = {key, *png};
        nextRemembered = (nextRemembered + 1) % remembered.size();
    }
    return png;
}

} // namespace sorvella

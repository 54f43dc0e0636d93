#include "platform/PngEncoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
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

// The rows libpng reads: the image's own when they are in its byte order,
// else converted a strip at a time into `strip`. Qt splits the conversion of
// a large image across its global pool, unless called from one of that
// pool's own workers, and the caller then waits; a strip this small it
// converts at once on the calling thread.
struct RowSource
{
    const QImage *image;
    QImage::Format target; // the image's own format when no conversion is needed
    int stripRows;
    qsizetype rowBytes;
    uchar *strip;
};

RowSource rowSource(const QImage &image, QImage::Format target, QByteArray &strip)
{
    const qsizetype rowBytes = qsizetype(image.width()) * (target == QImage::Format_RGBA8888 ? 4 : 3);
    if (image.format() == target)
        return {&image, target, 0, rowBytes, nullptr};
    const int stripRows = std::max(1, (1 << 16) / std::max(1, image.width()));
    strip.resize(rowBytes * stripRows);
    return {&image, target, stripRows, rowBytes, reinterpret_cast<uchar *>(strip.data())};
}

void convertStrip(const RowSource &source, int firstRow)
{
    const QImage &image = *source.image;
    const int rows = std::min(source.stripRows, image.height() - firstRow);
    QImage part(image.constScanLine(firstRow), image.width(), rows, image.bytesPerLine(), image.format());
    // Indexed and one-bit rows are only indices: without the table they convert to grey or black.
    if (!image.colorTable().isEmpty())
        part.setColorTable(image.colorTable());
    const QImage converted = part.convertToFormat(source.target);
    for (int row = 0; row < rows; ++row)
        std::memcpy(source.strip + row * source.rowBytes, converted.constScanLine(row), size_t(source.rowBytes));
}

const uchar *rowAt(const RowSource &source, int y)
{
    if (!source.strip)
        return source.image->constScanLine(y);
    if (y % source.stripRows == 0)
        convertStrip(source, y);
    return source.strip + (y % source.stripRows) * source.rowBytes;
}

// Kept free of objects with destructors: libpng leaves by longjmp on an error.
bool writeRows(png_structp png, png_infop info, const RowSource &source, int colorType, QByteArray *out)
{
    const QImage &pixels = *source.image;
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
        png_write_row(png, rowAt(source, y));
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
    QByteArray strip;
    const RowSource source = rowSource(image, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, strip);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    out.reserve(qsizetype(image.sizeInBytes() / 8));
    const bool written = info && writeRows(png, info, source, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, &out);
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

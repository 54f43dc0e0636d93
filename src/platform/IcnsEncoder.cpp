/*
 * Turns bitmaps into ICNS bytes in two passes. encodeIcns first picks a slot for each bitmap by
 * its longer side, fits it on that square and encodes it as PNG; it then wraps each PNG in a chunk
 * and the joined chunks in an outer one. Chunks keep the order of the input, not of size. A size
 * added to the list also needs its type in chunkType.
 */
#include "platform/IcnsEncoder.h"

#include "platform/ImageScaling.h"
#include "platform/PngEncoding.h"

#include <QPainter>
#include <QtEndian>

namespace sorvella {

namespace {

// PNG-capable chunk types, by the pixel size they hold.
QByteArray chunkType(int pixelSize)
{
    switch (pixelSize) {
    case 16: return QByteArrayLiteral("icp4");
    case 32: return QByteArrayLiteral("icp5");
    case 64: return QByteArrayLiteral("icp6");
    case 128: return QByteArrayLiteral("ic07");
    case 256: return QByteArrayLiteral("ic08");
    case 512: return QByteArrayLiteral("ic09");
    case 1024: return QByteArrayLiteral("ic10");
    default: return {};
    }
}

// Relies on the sizes ascending: 48x20 has side 48, passes 16 and 32 and lands on 64.
int slotFor(const QImage &bitmap)
{
    const int side = std::max(bitmap.width(), bitmap.height());
    for (int size : icnsPixelSizes()) {
        if (size >= side)
            return size;
    }
    return icnsPixelSizes().last();
}

QImage fittedOnSquare(const QImage &bitmap, int size)
{
    if (bitmap.width() == size && bitmap.height() == size)
        return bitmap;
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QImage scaled = smoothlyScaled(bitmap, QSize(size, size), Qt::KeepAspectRatio);
    QPainter painter(&square);
    // A 100x50 bitmap bound for 128 is enlarged to 128x64 and drawn at (0, 32), with clear bands
    // above and below.
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    return square;
}

} // namespace

QByteArray icnsChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk = type;
    chunk.resize(8);
    // The length counts the header too: 100 data bytes give 108.
    qToBigEndian<quint32>(quint32(8 + data.size()), chunk.data() + 4);
    return chunk + data;
}

const QList<int> &icnsPixelSizes()
{
    static const QList<int> sizes = {16, 32, 64, 128, 256, 512, 1024};
    return sizes;
}

QByteArray encodeIcns(const QList<QImage> &bitmaps)
{
    QList<std::pair<int, QByteArray>> chunks;
    QList<int> taken;
    for (const QImage &bitmap : bitmaps) {
        if (bitmap.isNull())
            continue;
        const int size = slotFor(bitmap);
        if (taken.contains(size))
            continue;
        const std::optional<QByteArray> png = encodePng(fittedOnSquare(bitmap, size));
        // One bitmap that fails discards the whole result.
        if (!png)
            return {};
        taken.append(size);
        chunks.append({size, *png});
    }
    if (chunks.isEmpty())
        return {};

    QByteArray body;
    for (const auto &[size, png] : chunks)
        body += icnsChunk(chunkType(size), png);
    return icnsChunk(QByteArrayLiteral("icns"), body);
}

} // namespace sorvella

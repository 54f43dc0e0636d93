#include "platform/ImageFrames.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <optional>

namespace sorvella {

namespace {

struct Chunk
{
    QByteArray type;
    QByteArray data;
    QSize pngSize;
};

const QByteArray &pngSignature()
{
    static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    return signature;
}

// Chunks that hold no picture.
bool isMetadataChunk(const QByteArray &type)
{
    return type == "TOC " || type == "icnV" || type == "name" || type == "info";
}

// The chunks of an ICNS file whose pictures are all PNG, with their sizes
// read from the PNG headers; nothing when the file is not of that kind.
std::optional<QList<Chunk>> pngChunks(const QByteArray &file)
{
    if (file.size() < 8 || !file.startsWith("icns"))
        return std::nullopt;
    QList<Chunk> chunks;
    qsizetype offset = 8;
    const qsizetype end = std::min<qsizetype>(file.size(), qFromBigEndian<quint32>(file.constData() + 4));
    while (offset + 8 <= end) {
        const QByteArray type = file.mid(offset, 4);
        const quint32 length = qFromBigEndian<quint32>(file.constData() + offset + 4);
        if (length < 8 || offset + qsizetype(length) > end)
            return std::nullopt;
        const QByteArray data = file.mid(offset + 8, length - 8);
        offset += length;
        if (isMetadataChunk(type))
            continue;
        if (data.size() < 24 || !data.startsWith(pngSignature()))
            return std::nullopt;
        const int width = int(qFromBigEndian<quint32>(data.constData() + 16));
        const int height = int(qFromBigEndian<quint32>(data.constData() + 20));
        chunks.append({type, data, QSize(width, height)});
    }
    if (chunks.isEmpty())
        return std::nullopt;
    return chunks;
}

// Indexes of the sizes kept for a picture of `needed` pixels, in their order.
QList<qsizetype> framesNeeded(const QList<QSize> &sizes, int needed)
{
    std::optional<qsizetype> smallestLarge;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width() >= needed && (!smallestLarge || sizes[i].width() < sizes[*smallestLarge].width()))
            smallestLarge = i;
    }
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width() < needed || (smallestLarge && i == *smallestLarge))
            kept.append(i);
    }
    return kept;
}

} // namespace

QList<QImage> readImageFrames(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const bool multiSize = format == "icns" || format == "tiff";
    QList<QImage> frames;
    for (;;) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame);
        if (!multiSize || !reader.jumpToNextImage())
            break;
    }
    return frames;
}

QList<QImage> framesNeededFor(const QList<QImage> &bitmaps, int neededPixelSize)
{
    if (neededPixelSize <= 0)
        return bitmaps;
    QList<QSize> sizes;
    for (const QImage &bitmap : bitmaps)
        sizes.append(bitmap.size());
    QList<QImage> kept;
    for (qsizetype index : framesNeeded(sizes, neededPixelSize))
        kept.append(bitmaps[index]);
    return kept;
}

QList<QImage> readImageFrames(const QString &path, int neededPixelSize)
{
    if (neededPixelSize <= 0)
        return readImageFrames(path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (file.peek(4) == "icns") {
            const QByteArray content = file.readAll();
            if (const auto chunks = pngChunks(content)) {
                QList<QSize> sizes;
                for (const Chunk &chunk : *chunks)
                    sizes.append(chunk.pngSize);
                QList<QImage> frames;
                for (qsizetype index : framesNeeded(sizes, neededPixelSize)) {
                    QImage frame = QImage::fromData(chunks->at(index).data, "PNG");
                    if (!frame.isNull())
                        frames.append(frame);
                }
                return frames;
            }
        }
    }
    return framesNeededFor(readImageFrames(path), neededPixelSize);
}

} // namespace sorvella

#include "platform/ImageFrames.h"

#include "platform/IcnsEncoder.h"
#include "platform/ImageFileReader.h"
#include "platform/ImageScaling.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace sorvella {

namespace {

const QByteArray &pngSignature()
{
    static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    return signature;
}

constexpr qint64 chunkHeaderSize = 8;
// Far more chunks than any icon holds; a table beyond it is not read further.
constexpr qsizetype maximumChunkCount = 256;
// A chunk's header and the start of its data: enough for a PNG's signature and size.
constexpr qint64 chunkPeekSize = chunkHeaderSize + 24;

// The pixel size each picture chunk type stands for, where the content does not say it.
int pixelSizeOfType(const QByteArray &type)
{
    static const QHash<QByteArray, int> sizes = {
        {"ICON", 32}, {"ICN#", 32}, {"icm#", 16}, {"icm4", 16}, {"icm8", 16}, {"ics#", 16}, {"ics4", 16},
        {"ics8", 16}, {"is32", 16}, {"icl4", 32}, {"icl8", 32}, {"il32", 32}, {"ich#", 48}, {"ich4", 48},
        {"ich8", 48}, {"ih32", 48}, {"it32", 128}, {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128},
        {"ic08", 256}, {"ic09", 512}, {"ic10", 1024}, {"ic11", 32}, {"ic12", 64}, {"ic13", 256}, {"ic14", 512},
        {"ic04", 16}, {"ic05", 32}, {"icsb", 18}, {"icsB", 36}, {"sb24", 24}, {"SB24", 48},
    };
    return sizes.value(type, 0);
}

// The mask chunk an older chunk of colour without alpha takes its transparency from.
QByteArray maskTypeFor(const QByteArray &type)
{
    static const QHash<QByteArray, QByteArray> masks = {
        {"is32", "s8mk"}, {"il32", "l8mk"}, {"ih32", "h8mk"}, {"it32", "t8mk"},
        {"icl4", "ICN#"}, {"icl8", "ICN#"}, {"ics4", "ics#"}, {"ics8", "ics#"},
        {"ich4", "ich#"}, {"ich8", "ich#"}, {"icm4", "icm#"}, {"icm8", "icm#"},
    };
    return masks.value(type);
}

bool isPictureType(const QByteArray &type)
{
    return pixelSizeOfType(type) > 0;
}

struct IcnsChunk
{
    QByteArray type;
    qint64 dataOffset = 0;
    qint64 dataLength = 0;
    bool isPng = false;
    // From the PNG header, else from the type.
    int pixelSize = 0;
};

// The chunk table of an ICNS file, read header by header without the chunks'
// content. Nothing when the file is no ICNS; a table cut short ends there.
std::optional<QList<IcnsChunk>> icnsChunks(const RegularFile &file)
{
    const std::optional<QByteArray> header = file.read(0, chunkHeaderSize);
    if (!header || !header->startsWith("icns"))
        return std::nullopt;
    const qint64 end = std::min<qint64>(file.size(), qFromBigEndian<quint32>(header->constData() + 4));
    QList<IcnsChunk> chunks;
    qint64 offset = chunkHeaderSize;
    while (offset + chunkHeaderSize <= end && chunks.size() < maximumChunkCount) {
        const std::optional<QByteArray> peek = file.read(offset, std::min(chunkPeekSize, end - offset));
        if (!peek)
            break;
        const qint64 length = qFromBigEndian<quint32>(peek->constData() + 4);
        if (length < chunkHeaderSize || offset + length > end)
            break;
        IcnsChunk chunk;
        chunk.type = peek->left(4);
        chunk.dataOffset = offset + chunkHeaderSize;
        chunk.dataLength = length - chunkHeaderSize;
        const QByteArray start = peek->mid(chunkHeaderSize, qsizetype(std::min<qint64>(24, chunk.dataLength)));
        chunk.isPng = start.size() == 24 && start.startsWith(pngSignature());
        chunk.pixelSize = chunk.isPng ? int(qFromBigEndian<quint32>(start.constData() + 16)) : pixelSizeOfType(chunk.type);
        chunks.append(chunk);
        offset += length;
    }
    return chunks;
}

// One picture chunk on its own. PNG is decoded directly; anything else goes to
// Qt's ICNS reader as a file of that chunk and its mask alone, so that a chunk
// it cannot read costs only that chunk.
QImage decodeChunk(const RegularFile &file, const QList<IcnsChunk> &chunks, const IcnsChunk &chunk)
{
    const std::optional<QByteArray> data = file.read(chunk.dataOffset, chunk.dataLength);
    if (!data)
        return {};
    if (chunk.isPng)
        return QImage::fromData(*data, "PNG");
    QByteArray single = icnsChunk(chunk.type, *data);
    const QByteArray maskType = maskTypeFor(chunk.type);
    const auto mask = std::find_if(chunks.cbegin(), chunks.cend(),
                                   [&](const IcnsChunk &other) { return other.type == maskType; });
    if (!maskType.isEmpty() && mask != chunks.cend()) {
        if (const std::optional<QByteArray> maskData = file.read(mask->dataOffset, mask->dataLength))
            single += icnsChunk(mask->type, *maskData);
    }
    QByteArray icns = icnsChunk(QByteArrayLiteral("icns"), single);
    QBuffer buffer(&icns);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "icns");
    return reader.read();
}

QList<IcnsChunk> pictureChunks(const QList<IcnsChunk> &chunks)
{
    QList<IcnsChunk> pictures;
    for (const IcnsChunk &chunk : chunks) {
        if (chunk.isPng || isPictureType(chunk.type))
            pictures.append(chunk);
    }
    return pictures;
}

// Order in which sizes serve a picture of `needed` pixels: the smallest at
// least that big first, then larger ones, then smaller ones from the largest.
template<typename Item, typename Width>
QList<Item> inOrderOfUse(QList<Item> items, int needed, Width width)
{
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        const bool aLarge = width(a) >= needed;
        const bool bLarge = width(b) >= needed;
        if (aLarge != bLarge)
            return aLarge;
        return aLarge ? width(a) < width(b) : width(a) > width(b);
    });
    return items;
}

// No larger than needed: the screens draw it at that size at most. A large
// frame is first shrunk by a whole factor, which stays on this thread (see
// smoothlyScaled), to the smallest size still as large as needed.
QImage fittedToNeeded(const QImage &frame, int needed)
{
    if (frame.width() <= needed && frame.height() <= needed)
        return frame;
    const QSize box(needed, needed);
    for (int factor = std::max(frame.width(), frame.height()) / needed; factor >= 2; --factor) {
        if (frame.width() % factor == 0 && frame.height() % factor == 0)
            return smoothlyScaled(smoothlyScaled(frame, frame.size() / factor), box, Qt::KeepAspectRatio);
    }
    return smoothlyScaled(frame, box, Qt::KeepAspectRatio);
}

// Every bitmap as Qt's readers give the whole file: each page of a TIFF, each
// picture of an ICNS, the one image of other formats.
QList<QImage> framesOfWholeFile(const RegularFile &file)
{
    ImageFileReader image(file.readAll(maximumImageFileSize));
    if (!image.hasContent())
        return {};
    QImageReader &reader = image.reader();
    QList<QImage> frames;
    const bool manyPictures = reader.format() == "tiff" || reader.format() == "icns";
    const int count = manyPictures ? std::max(1, reader.imageCount()) : 1;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        // A page that does not decode is passed over.
        QImage frame = reader.read();
        if (!frame.isNull())
            frames.append(frame);
    }
    return frames;
}

// Every picture chunk that decodes, or only the one chosen for the needed size.
QList<QImage> framesOfChunks(const RegularFile &file, const QList<IcnsChunk> &chunks, int neededPixelSize)
{
    const QList<IcnsChunk> pictures = pictureChunks(chunks);
    if (neededPixelSize <= 0) {
        QList<QImage> frames;
        for (const IcnsChunk &chunk : pictures) {
            QImage frame = decodeChunk(file, chunks, chunk);
            if (!frame.isNull())
                frames.append(frame);
        }
        return frames;
    }
    // The best size first; when it does not decode, the next best.
    for (const IcnsChunk &chunk :
         inOrderOfUse(pictures, neededPixelSize, [](const IcnsChunk &c) { return c.pixelSize; })) {
        const QImage frame = decodeChunk(file, chunks, chunk);
        if (!frame.isNull())
            return {fittedToNeeded(frame, neededPixelSize)};
    }
    return {};
}

} // namespace

QList<QImage> readImageFrames(const QString &path)
{
    return readImageFrames(path, 0);
}

QList<QImage> framesNeededFor(const QList<QImage> &bitmaps, int neededPixelSize)
{
    if (neededPixelSize <= 0 || bitmaps.isEmpty())
        return bitmaps;
    const QList<QImage> ordered =
        inOrderOfUse(bitmaps, neededPixelSize, [](const QImage &image) { return image.width(); });
    return {fittedToNeeded(ordered.first(), neededPixelSize)};
}

QList<QImage> readImageFrames(const QString &path, int neededPixelSize)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file || file->size() > maximumImageFileSize)
        return {};
    const std::optional<QList<IcnsChunk>> chunks = icnsChunks(*file);
    QList<QImage> frames = chunks ? framesOfChunks(*file, *chunks, neededPixelSize) : QList<QImage>();
    // A table of state variants alone ("tile", "open"...) holds its pictures
    // in nested sets, which Qt's ICNS reader reads.
    if (frames.isEmpty())
        frames = framesNeededFor(framesOfWholeFile(*file), neededPixelSize);
    return frames;
}

} // namespace sorvella

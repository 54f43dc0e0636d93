#include "ui/library/LibraryThumbnailLoader.h"

#include "platform/FileOperations.h"
#include "platform/ImageFileReader.h"
#include "platform/ImageFrames.h"
#include "ui/kit/ThumbnailReading.h"

#include <QtConcurrent>

#include <algorithm>

namespace sorvella {

namespace {

// About 380 full-size thumbnails; the cards on screen hold their own copies.
constexpr int keptKilobytes = 96 * 1024;

int costInKilobytes(const QImage &image)
{
    return int(qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

} // namespace

LibraryThumbnailLoader::LibraryThumbnailLoader(const QString &libraryFolder, QObject *parent)
    : QObject(parent)
    , m_libraryFolder(libraryFolder)
    , m_kept(keptKilobytes)
{
    // Leaves a core to the GUI thread and the scan.
    m_pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
}

LibraryThumbnailLoader::~LibraryThumbnailLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<QImage> LibraryThumbnailLoader::kept(const QString &fileName) const
{
    if (const QImage *image = m_kept.object(fileName))
        return *image;
    return std::nullopt;
}

QFuture<QImage> LibraryThumbnailLoader::load(const QString &fileName, QObject *receiver, Delivery delivery)
{
    // A name that leaves the folder reads as a missing file.
    const QString path = entryInsideFolder(m_libraryFolder, fileName);
    QFuture<QImage> decoding = QtConcurrent::run(&m_pool, &LibraryThumbnailLoader::decodeThumbnail, path,
                                                 int(thumbnailPixels));
    // The loader is the context: it outlives every decode it started, so the
    // continuation always has a live object to run on; the receiver may not.
    decoding.then(this, [this, fileName, receiver = QPointer<QObject>(receiver),
                         delivery = std::move(delivery)](const QImage &thumbnail) {
        // Unreadable files are not kept, so a card built later reads them again.
        if (!thumbnail.isNull())
            m_kept.insert(fileName, new QImage(thumbnail), costInKilobytes(thumbnail));
        if (receiver)
            delivery(thumbnail);
    });
    return decoding;
}

void LibraryThumbnailLoader::cancel(QFuture<QImage> &decoding)
{
    // Qt 6.4 walks the continuation's data when cancelling, and that data is
    // gone once the continuation has run; it runs on this thread after the
    // decode has finished, so an unfinished decode still has it.
    if (!decoding.isFinished())
        decoding.cancel();
}

QImage LibraryThumbnailLoader::decodeThumbnail(const QString &path, int longestSide)
{
    ImageFileReader file(path);
    QImageReader &reader = file.reader();
    if (reader.imageCount() > 1) {
        // Several sizes in one file (ICNS, TIFF): the smallest that is big enough.
        const QList<QImage> frames = readImageFrames(path, longestSide);
        const auto widest = std::max_element(frames.cbegin(), frames.cend(), [](const QImage &a, const QImage &b) {
            return a.width() < b.width();
        });
        return widest == frames.cend() ? QImage() : fittedThumbnail(*widest, longestSide);
    }
    return readThumbnail(reader, longestSide);
}

} // namespace sorvella

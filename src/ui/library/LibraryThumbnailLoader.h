#pragma once

#include <QCache>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace sorvella {

// Decodes library pictures at thumbnail size on worker threads of its own
// and keeps them for as long as it lives, within a memory budget. Only
// QImage crosses threads. For the GUI thread.
class LibraryThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    using Delivery = std::function<void(const QImage &)>;

    // The longest side of a thumbnail, in pixels: enough for the preview tile.
    static constexpr int thumbnailPixels = 256;

    explicit LibraryThumbnailLoader(const QString &libraryFolder, QObject *parent = nullptr);
    // Drops the queued decodes and waits for the running ones.
    ~LibraryThumbnailLoader() override;

    // The thumbnail of a stored file decoded before, if it is still kept.
    std::optional<QImage> kept(const QString &fileName) const;

    // Decodes the stored file and hands the thumbnail (null when the file is
    // missing or unreadable) to the delivery on the GUI thread, unless the
    // receiver has gone by then. Cancelling the returned future before the
    // decode starts skips it.
    QFuture<QImage> load(const QString &fileName, QObject *receiver, Delivery delivery);
    // Skips a decode from load that has not finished yet; GUI thread only.
    static void cancel(QFuture<QImage> &decoding);

    // Reads one picture file at thumbnail size; any thread.
    static QImage decodeThumbnail(const QString &path, int longestSide);

private:
    QString m_libraryFolder;
    QThreadPool m_pool;
    QCache<QString, QImage> m_kept;
};

} // namespace sorvella

#include "ui/themes/ThemePreviewImageLoader.h"

#include <QCoreApplication>
#include <QFuture>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace sorvella {

namespace {

QSize thumbnailSize(const QSize &size)
{
    const int longer = qMax(size.width(), size.height());
    if (longer <= ThemePreviewImageLoader::maximumPixelSize)
        return size;
    return size.scaled(ThemePreviewImageLoader::maximumPixelSize, ThemePreviewImageLoader::maximumPixelSize,
                       Qt::KeepAspectRatio)
        .expandedTo(QSize(1, 1));
}

} // namespace

std::optional<QImage> ThemePreviewImageLoader::load(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(thumbnailSize(size));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Formats that do not tell their size before decoding are scaled afterwards.
    const QSize wanted = thumbnailSize(image.size());
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void ThemePreviewImageLoader::loadInBackground(const QString &path, QObject *receiver,
                                               std::function<void(std::optional<QImage>)> deliver)
{
    // The application object outlives every screen, so the continuation always
    // has a live context on the GUI thread; the receiver is checked there.
    QtConcurrent::run([path] { return load(path); })
        .then(QCoreApplication::instance(),
              [guard = QPointer<QObject>(receiver), deliver = std::move(deliver)](std::optional<QImage> image) {
                  if (guard)
                      deliver(std::move(image));
              });
}

} // namespace sorvella

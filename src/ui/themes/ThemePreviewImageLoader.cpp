#include "ui/themes/ThemePreviewImageLoader.h"

#include <QCoreApplication>
#include <QFuture>
#include <QImageReader>
#include <QMetaObject>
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
    // The result is always posted to the GUI thread, even when the read ended
    // before this returns, so the caller is never re-entered; the receiver is
    // checked there, where it lives and dies.
    QtConcurrent::run([path] { return load(path); })
        .then([guard = QPointer<QObject>(receiver), deliver = std::move(deliver)](std::optional<QImage> image) mutable {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, deliver = std::move(deliver), image = std::move(image)]() mutable {
                    if (guard)
                        deliver(std::move(image));
                },
                Qt::QueuedConnection);
        });
}

} // namespace sorvella

#include "ui/themes/ThemePreviewImageLoader.h"

#include "platform/ImageFileReader.h"
#include "ui/kit/ThumbnailReading.h"

#include <QCoreApplication>
#include <QFuture>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace sorvella {

std::optional<QImage> ThemePreviewImageLoader::load(const QString &path)
{
    ImageFileReader file(path);
    file.reader().setAutoTransform(true);
    QImage image = readThumbnail(file.reader(), maximumPixelSize);
    if (image.isNull())
        return std::nullopt;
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

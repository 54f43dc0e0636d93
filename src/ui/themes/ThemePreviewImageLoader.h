#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace sorvella {

// Thumbnails of theme package icons: decoded from the whole file, turned
// upright, at most 180 pixels on the longer side.
struct ThemePreviewImageLoader final
{
    ThemePreviewImageLoader() = delete;

    static constexpr int maximumPixelSize = 180;

    // Reads the file on the calling thread; none when it is missing, unreadable or no image.
    static std::optional<QImage> load(const QString &path);

    // Reads the file on a worker thread and hands the result to deliver on the
    // GUI thread, later and never inside this call, only while receiver still
    // exists. Only the QImage crosses threads.
    static void loadInBackground(const QString &path, QObject *receiver,
                                 std::function<void(std::optional<QImage>)> deliver);
};

} // namespace sorvella

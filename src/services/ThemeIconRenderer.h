#pragma once

#include "model/AppIconRecord.h"
#include "model/IconImage.h"
#include "model/IconTheme.h"

#include <QColor>
#include <QString>

namespace sorvella {

// Draws the generated icon of an application in a theme's style (a rounded
// badge carrying the application's initials) and writes icons as PNG files.
// Holds no state; every instance behaves the same.
class ThemeIconRenderer
{
public:
    static constexpr qreal defaultCanvasSize = 1024;

    // Draws on a canvas of canvasSize points at one pixel per canvas point and
    // labels the result half that size, so the default canvas gives a
    // 512 x 512-point image with a 1024-pixel bitmap. Never fails.
    IconImage renderIcon(const AppIconRecord &app, const IconTheme &theme,
                         qreal canvasSize = defaultCanvasSize) const;

    // Encodes the image's largest bitmap as PNG and replaces the file atomically.
    // The folder must exist already. Throws ThemeIconRendererError or FileError.
    void writePNG(const IconImage &image, const QString &path) const;

    // The pieces of a drawn icon, public so the screens and tests can ask for them.
    static QColor backgroundColor(const IconTheme &theme, const AppIconRecord &app);
    static QColor foregroundColor(const IconTheme &theme);
    static QString initials(const QString &name);
    // Picks the colorRound palette entry; the same for an identifier in every run.
    static quint64 stableHash(const QString &text);
};

} // namespace sorvella

// Writes the icon the program draws for itself, at the sizes desktop
// launchers look for: <folder>/hicolor/<n>x<n>/apps/sorvella.png.

#include "ui/main/RuntimeAppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

// Exits with 2 on wrong usage and 1 at the first size that cannot be written; sizes finished
// before that stay on disk.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-app-icon <icons folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QImage icon = sorvella::makeRuntimeAppIcon();
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const QString side = QString::number(size);
        const QString appsFolder = folder + QStringLiteral("/hicolor/") + side + u'x' + side + QStringLiteral("/apps");
        // The drawn icon is used untouched where its width already matches. Other sizes are scaled
        // from that same original, not from each other, and the aspect ratio is ignored so the
        // result is exactly size by size.
        const QImage picture =
            size == icon.width() ? icon : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(appsFolder) || !picture.save(appsFolder + QStringLiteral("/sorvella.png"))) {
            std::fprintf(stderr, "write-app-icon: could not write into %s\n", appsFolder.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}

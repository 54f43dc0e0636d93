// Peak memory and time of normalising one very large picture, handed over the
// way the applier hands over an image it loaded: an 8192 x 8192 picture with
// an alpha channel, as a PNG decodes, takes 256 MiB by itself.

#include "BenchHarness.h"

#include "model/IconImage.h"
#include "services/IconImageProcessor.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace sorvella;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QImage picture(8192, 8192, QImage::Format_ARGB32);
    picture.fill(QColor(20, 120, 200, 180));
    {
        QPainter painter(&picture);
        painter.fillRect(1024, 1024, 6144, 6144, QColor(240, 200, 40, 255));
    }
    IconImage source = IconImage::fromImage(picture);
    picture = QImage();
    std::printf("source picture made, peak RSS %ld KiB\n", bench::peakResidentKilobytes());

    IconImage result;
    bench::measure("normalise one 8192 x 8192 picture handed over", 1,
                   [&] { result = IconImageProcessor().normalizedImage(std::move(source)); });
    std::printf("    %lld bitmaps\n", static_cast<long long>(result.bitmaps().size()));
    return 0;
}

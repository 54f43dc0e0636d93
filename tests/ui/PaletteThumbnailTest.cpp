/*
 * Checks that pictures with a colour table keep their colours when shown small. A picture of
 * upright colour bands is saved as a PNG, passed through three ways of showing it, and sampled in
 * the middle of each band. Eight-bit and one-bit pictures both take every way.
 */
#include "support/TemporaryFolder.h"
#include "ui/kit/IconPixmap.h"
#include "ui/library/LibraryThumbnailLoader.h"
#include "ui/themes/ThemePreviewImageLoader.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace sorvella {
namespace {

const QList<QRgb> bandColours{qRgb(220, 30, 60), qRgb(20, 90, 230), qRgb(250, 200, 0), qRgb(0, 160, 90)};

// Four upright bands of colour table entries; a one-bit picture takes the first two.
QImage bandedPalettePicture(QImage::Format format)
{
    // A one-bit pixel can only be 0 or 1, so its table holds two entries and the picture two
    // bands.
    const int bands = format == QImage::Format_Indexed8 ? 4 : 2;
    QImage image(512, 512, format);
    image.setColorTable(bandColours.mid(0, bands));
    for (int y = 0; y < image.height(); ++y) {
        // Integer division gives the band's index: with four bands each is 128 pixels wide, so x =
        // 300 gives 1200 / 512 = 2.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint(x * bands / image.width()));
    }
    return image;
}

// Each band's middle keeps its colour, however much the picture was shrunk.
void expectBandColours(const QImage &shown, int bands)
{
    ASSERT_FALSE(shown.isNull());
    for (int band = 0; band < bands; ++band) {
        // Samples the centre of a band, far from the edges where scaling mixes neighbours. At a
        // width of 64 with four bands, the points are 8, 24, 40 and 56.
        const QColor colour = shown.pixelColor((2 * band + 1) * shown.width() / (2 * bands), shown.height() / 2);
        const QColor expected = QColor(bandColours.at(band));
        EXPECT_LE(std::abs(colour.red() - expected.red()), 2) << "band " << band << " " << colour.name().toStdString();
        EXPECT_LE(std::abs(colour.green() - expected.green()), 2) << "band " << band;
        EXPECT_LE(std::abs(colour.blue() - expected.blue()), 2) << "band " << band;
        EXPECT_EQ(colour.alpha(), 255) << "band " << band;
    }
}

// One way of showing a picture. It is offered both the picture and its file, as the loaders read
// from disk while the icon box draws from memory.
struct Shower
{
    const char *name;
    std::function<QImage(const QImage &picture, const QString &pngPath)> show;
};

TEST(PaletteThumbnailTest, PalettePicturesKeepTheirColoursWhereverTheyAreShownSmall)
{
    const QList<Shower> showers{
        {"library card thumbnail",
         [](const QImage &, const QString &path) { return LibraryThumbnailLoader::decodeThumbnail(path, 64); }},
        {"theme preview",
         [](const QImage &, const QString &path) { return ThemePreviewImageLoader::load(path).value_or(QImage()); }},
        {"icon drawn in its box",
         [](const QImage &picture, const QString &) {
             return iconPixmap(IconImage::fromImage(picture), QSizeF(48, 48), 0, 1).toImage();
         }},
    };
    const testing::TemporaryFolder folder;
    for (const QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Mono}) {
        const QImage picture = bandedPalettePicture(format);
        const QString path = folder.path() + QStringLiteral("/palette-%1.png").arg(int(format));
        ASSERT_TRUE(picture.save(path, "PNG"));
        for (const Shower &shower : showers) {
            SCOPED_TRACE(std::string(shower.name) + (format == QImage::Format_Mono ? ", one bit" : ", eight bits"));
            // A loader that fails yields a null image, which the first check in
            // expectBandColours() reports.
            expectBandColours(shower.show(picture, path), format == QImage::Format_Indexed8 ? 4 : 2);
        }
    }
}

} // namespace
} // namespace sorvella

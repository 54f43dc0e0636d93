#include "platform/IcnsEncoder.h"
#include "platform/ImageFrames.h"
#include "platform/PngEncoding.h"
#include "support/TemporaryFolder.h"

#include <QColorSpace>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace sorvella;

namespace {

// Colours, translucency and a gradient, so that every row filter has work to do.
QImage picture(QImage::Format format, int size = 600)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256, (x + y) % 256));
    }
    // Pixels are set in ARGB32, where qRgba means straight alpha; formats without alpha or colour
    // lose it only here.
    return image.convertToFormat(format);
}

// A picture of colour table entries, translucent and transparent ones among
// them when asked: Mono takes the first two, Indexed8 all of them.
QImage palettePicture(QImage::Format format, bool translucent, int size = 600)
{
    QList<QRgb> table{qRgb(220, 30, 60), qRgb(20, 90, 230), qRgb(250, 200, 0), qRgb(0, 160, 90)};
    if (translucent)
        table << qRgba(120, 0, 200, 128) << qRgba(0, 0, 0, 0);
    if (format != QImage::Format_Indexed8)
        table.resize(2);
    QImage image(size, size, format);
    image.setColorTable(table);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, uint((x / 7 + y / 5) % table.size()));
    }
    return image;
}

QImage decoded(const std::optional<QByteArray> &png)
{
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The largest difference of one channel between two pictures of one size,
// compared premultiplied, so that fully transparent pixels are all alike.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                                std::abs(qBlue(l[x]) - qBlue(r[x])), std::abs(qAlpha(l[x]) - qAlpha(r[x]))});
        }
    }
    return largest;
}

// The one bitmap of an ICNS written from this bitmap alone.
QImage throughIcns(const QImage &bitmap)
{
    const sorvella::testing::TemporaryFolder folder;
    const QList<QImage> frames = readImageFrames(folder.writeFile(QStringLiteral("one.icns"), encodeIcns({bitmap})));
    return frames.size() == 1 ? frames.first() : QImage();
}

} // namespace

TEST(PngEncoding, EveryFormatReadsBackWithoutLossAndShrinksInItsOwnColours)
{
    QImage profiled = picture(QImage::Format_ARGB32);
    profiled.setColorSpace(QColorSpace::DisplayP3);
    const struct {
        const char *name;
        QImage image;
    } cases[] = {
        {"straight alpha", picture(QImage::Format_ARGB32)},
        {"premultiplied", picture(QImage::Format_ARGB32_Premultiplied)},
        {"opaque", picture(QImage::Format_RGB32)},
        {"three bytes a pixel", picture(QImage::Format_RGB888)},
        {"grey", picture(QImage::Format_Grayscale8)},
        {"colour table with transparency", palettePicture(QImage::Format_Indexed8, true)},
        {"opaque colour table", palettePicture(QImage::Format_Indexed8, false)},
        {"two colours, one bit a pixel", palettePicture(QImage::Format_Mono, false)},
        {"two colours, low bit first", palettePicture(QImage::Format_MonoLSB, false)},
        {"sixteen bits a sample", picture(QImage::Format_RGBA64)},
        {"with a colour profile", profiled},
        {"small", picture(QImage::Format_ARGB32, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage read = decoded(encodePng(c.image));
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.size(), c.image.size());
        EXPECT_EQ(read.hasAlphaChannel(), c.image.hasAlphaChannel());
        const QImage::Format common = c.image.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
        EXPECT_EQ(read.convertToFormat(common), c.image.convertToFormat(common));
        EXPECT_EQ(read.colorSpace(), c.image.colorSpace());

        if (c.image.depth() > 32 || c.image.colorSpace().isValid())
            continue;
        // Shrunk for the list, and fitted into an ICNS from twice its largest
        // size, the picture looks as its 32-bit form does.
        const auto asItself = [&](const std::function<QImage(const QImage &)> &through) {
            return largestDifference(through(c.image), through(c.image.convertToFormat(QImage::Format_ARGB32)));
        };
        EXPECT_LE(asItself([](const QImage &image) { return framesNeededFor({image}, 150).first(); }), 1);
        EXPECT_LE(asItself([](const QImage &image) {
                      return throughIcns(image.scaled(2048, 2048, Qt::IgnoreAspectRatio, Qt::FastTransformation));
                  }),
                  1);
    }
    EXPECT_FALSE(encodePng(QImage()));
}

// Encodings are remembered by the image's identity; a changed picture is a new one.
TEST(PngEncoding, ChangedPictureIsEncodedAgain)
{
    QImage image = picture(QImage::Format_ARGB32_Premultiplied, 700);
    const std::optional<QByteArray> first = encodePng(image);
    EXPECT_EQ(encodePng(image), first);

    // The copy shares its pixels with image until the painter writes. Then image detaches and
    // shared keeps the old pixels.
    QImage shared = image;
    {
        QPainter painter(&image);
        painter.fillRect(10, 10, 50, 50, Qt::red);
    }
    EXPECT_NE(encodePng(image), first);
    EXPECT_EQ(decoded(encodePng(image)).convertToFormat(QImage::Format_ARGB32),
              image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(encodePng(shared), first);

    // Alpha 255 keeps 1, 2, 3 exact in the premultiplied format.
    image.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_EQ(decoded(encodePng(image)).pixel(0, 0), qRgba(1, 2, 3, 255));
}

/*
 * Encodes generated pictures with encodePng, decodes the result with Qt and compares size, pixels,
 * alpha and colour space. It also checks that changing an image changes its encoding, while a copy
 * taken before the change keeps the earlier one. A failed encoding and unreadable data both leave
 * decoded as a null QImage, so one isNull check covers them.
 */
#include "platform/PngEncoding.h"

#include <QColorSpace>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

QImage decoded(const std::optional<QByteArray> &png)
{
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

} // namespace

TEST(PngEncoding, EveryFormatReadsBackWithoutLoss)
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
        // Samples wider than eight bits need a 64-bit common format, or their low bits would be
        // dropped before the comparison. RGBA64 (depth 64) takes that path; RGB888 (depth 24) is
        // compared as ARGB32.
        const QImage::Format common = c.image.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
        EXPECT_EQ(read.convertToFormat(common), c.image.convertToFormat(common));
        EXPECT_EQ(read.colorSpace(), c.image.colorSpace());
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

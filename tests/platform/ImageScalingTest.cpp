/*
 * Compares the program's own smooth scaling and format conversion with what Qt gives for the same
 * image, pixel for pixel. Generated test pictures go through both paths, and the scaling cases
 * that must stay on the calling thread run while Qt's thread pool is kept busy. The conversion
 * test also checks that images sharing the same pixel data are left alone.
 */
#include "platform/ImageScaling.h"
#include "support/BusyQtPool.h"

#include <QColorSpace>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::finishesWhileQtPoolIsBusy;

namespace {

// Every pixel differs from its neighbours, with every level of transparency.
QImage noisy(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Each channel wraps at 256 and steps differently along x and y. The pixel at x 1, y 0
        // gets red 7, green 1, blue 1 and alpha 3; the one at x 0, y 1 gets 3, 5, 1 and 11.
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgba((x * 7 + y * 3) & 255, (y * 5 + x) & 255, (x ^ y) & 255, (x * 3 + y * 11) & 255);
    }
    return image.convertToFormat(format);
}

QImage qtsScale(const QImage &image, QSize size, Qt::AspectRatioMode mode)
{
    // The reference result: the image is converted to the scaling format first, since the format
    // is compared along with the pixels.
    return image.convertToFormat(smoothScalingFormat(image)).scaled(size, mode, Qt::SmoothTransformation);
}

} // namespace

TEST(ImageScaling, ScalesWithQtsPixelsAndLargeShrinksByWholeFactorsStayOnTheCallingThread)
{
    // Whole factors here are 1024 to 512 (2), 1024 to 16 (64) and 900 to 300 (3). The wide picture
    // keeps its shape and becomes 250 by 125, a factor of 4. 1024 to 192 is about 5.33, so that
    // row makes no claim about threads.
    const struct
    {
        const char *why;
        QImage source;
        QSize size;
        Qt::AspectRatioMode mode;
        bool staysOnThread;
    } cases[] = {
        {"a shown icon from its 256 frame", noisy({256, 256}, QImage::Format_ARGB32), {192, 192}, Qt::KeepAspectRatio, true},
        {"a normalised size of a drawn icon", noisy({1024, 1024}, QImage::Format_ARGB32_Premultiplied), {512, 512},
         Qt::IgnoreAspectRatio, true},
        {"the smallest size of a stored copy", noisy({1024, 1024}, QImage::Format_ARGB32), {16, 16},
         Qt::IgnoreAspectRatio, true},
        {"a wide opaque picture by four", noisy({1000, 500}, QImage::Format_RGB888), {250, 250}, Qt::KeepAspectRatio,
         true},
        {"a palette picture with transparency", noisy({512, 512}, QImage::Format_Indexed8), {128, 128},
         Qt::IgnoreAspectRatio, true},
        {"a grey picture by three", noisy({900, 900}, QImage::Format_Grayscale8), {300, 300}, Qt::IgnoreAspectRatio,
         true},
        {"a large shrink by no whole factor", noisy({1024, 1024}, QImage::Format_ARGB32), {192, 192},
         Qt::KeepAspectRatio, false},
        {"an enlargement", noisy({300, 300}, QImage::Format_ARGB32), {1024, 1024}, Qt::IgnoreAspectRatio, true},
    };
    for (const auto &c : cases) {
        QImage scaled;
        const auto scale = [&] { scaled = smoothlyScaled(c.source, c.size, c.mode); };
        if (c.staysOnThread)
            EXPECT_TRUE(finishesWhileQtPoolIsBusy(scale)) << c.why;
        else
            scale();
        // Computed outside the busy check, because Qt's own scaling may use the pool.
        const QImage expected = qtsScale(c.source, c.size, c.mode);
        EXPECT_EQ(scaled.format(), expected.format()) << c.why;
        EXPECT_TRUE(scaled == expected) << c.why;
    }
}

TEST(ImageScaling, ConvertingKeepsThePixelsOfAWholeConversionAndLeavesOtherHoldersTheirs)
{
    QImage withProfile = noisy({600, 300}, QImage::Format_ARGB32);
    // The profile and pixel ratio are set so that their loss in a conversion would be noticed.
    withProfile.setColorSpace(QColorSpace::SRgb);
    withProfile.setDevicePixelRatio(2);
    const QImage sources[] = {withProfile, noisy({600, 300}, QImage::Format_RGBA8888),
                              noisy({600, 300}, QImage::Format_Indexed8), noisy({600, 300}, QImage::Format_RGB888),
                              noisy({600, 300}, QImage::Format_RGB32).convertToFormat(QImage::Format_Mono)};
    for (const QImage &source : sources) {
        // A deep copy, unlike the plain assignment on the next line, which shares its pixels with
        // source. Converting in place without detaching would change source, and the comparison
        // with kept would show it.
        const QImage kept = source.copy();
        QImage converted = source;
        convertForSmoothScaling(converted);
        EXPECT_TRUE(source == kept) << source.format();
        const QImage expected = source.convertToFormat(smoothScalingFormat(source));
        EXPECT_EQ(converted.format(), expected.format()) << source.format();
        EXPECT_TRUE(converted == expected) << source.format();
        EXPECT_EQ(converted.colorSpace(), source.colorSpace()) << source.format();
        EXPECT_EQ(converted.devicePixelRatio(), source.devicePixelRatio()) << source.format();
    }
}

/*
 * Exercises normalizedImage, which crops an icon to a centred square and renders it at seven sizes
 * from 1024 down to 16 pixels. Most tests draw a source whose colours reveal position, normalise
 * it and probe single pixels in each resulting bitmap. Others pin down what must not change:
 * images without a size, bitmaps that already fit, a source the caller still holds, and the result
 * of a second pass. The last one checks that the work completes while Qt's thread pool is
 * occupied.
 */
#include "services/IconImageProcessor.h"
#include "support/BundleFactory.h"
#include "support/BusyQtPool.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::finishesWhileQtPoolIsBusy;

namespace {

// Three vertical bands: the outer quarters red and blue, the middle half green.
QImage bands(int width, int height, bool vertical = false)
{
    // The pixels start out uninitialised, so the bands have to cover the whole picture.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    if (!vertical) {
        painter.fillRect(0, 0, width / 4, height, Qt::red);
        painter.fillRect(width / 4, 0, width / 2, height, Qt::green);
        // The last band takes the remaining width, not a quarter, so rounding leaves no gap at the
        // right edge. For a width of 777, red covers 0 to 193, green 194 to 581 and blue 582 to
        // 776.
        painter.fillRect(width * 3 / 4, 0, width - width * 3 / 4, height, Qt::blue);
    } else {
        painter.fillRect(0, 0, width, height / 4, Qt::red);
        painter.fillRect(0, height / 4, width, height / 2, Qt::green);
        painter.fillRect(0, height * 3 / 4, width, height - height * 3 / 4, Qt::blue);
    }
    return image;
}

// Compares each channel on its own, alpha included, so a pixel of the right colour that has turned
// translucent does not pass. Differences up to and including the tolerance are accepted, since
// scaling can shift values slightly.
bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

QList<int> widths(const IconImage &image)
{
    QList<int> result;
    for (const QImage &bitmap : image.bitmaps())
        result.append(bitmap.width());
    return result;
}

} // namespace

TEST(IconImageProcessor, MakesSevenSquareBitmapsOfA512PointImage)
{
    const IconImage result = IconImageProcessor().normalizedImage(IconImage::fromImage(bands(300, 300)));
    // The size is in points: the 1024-pixel bitmap holds two pixels per point, whatever the source
    // measured.
    EXPECT_EQ(result.size(), QSizeF(512, 512));
    EXPECT_EQ(widths(result), (QList<int>{1024, 512, 256, 128, 64, 32, 16}));
    for (const QImage &bitmap : result.bitmaps()) {
        EXPECT_EQ(bitmap.height(), bitmap.width());
        EXPECT_TRUE(bitmap.hasAlphaChannel());
        const int s = bitmap.width();
        // Filled edge to edge: no transparent border.
        for (const QPoint corner : {QPoint(0, 0), QPoint(s - 1, 0), QPoint(0, s - 1), QPoint(s - 1, s - 1)})
            EXPECT_EQ(bitmap.pixelColor(corner).alpha(), 255) << s;
        // The source is already square, so nothing may be cropped: all three bands must survive,
        // red at the left edge and blue at the right.
        EXPECT_TRUE(near(bitmap.pixelColor(0, s / 2), Qt::red)) << s;
        EXPECT_TRUE(near(bitmap.pixelColor(s / 2, s / 2), Qt::green)) << s;
        EXPECT_TRUE(near(bitmap.pixelColor(s - 1, s / 2), Qt::blue)) << s;
    }
}

TEST(IconImageProcessor, LongerSideIsCroppedEvenlyOnBothEnds)
{
    // A 1000 by 500 source keeps columns 250 to 749, which is exactly the green band. A crop
    // shifted to one side would bring in red or blue.
    const struct {
        const char *why;
        QImage source;
    } cases[] = {{"wide", bands(1000, 500)}, {"tall", bands(500, 1000, true)}};
    for (const auto &c : cases) {
        const IconImage result = IconImageProcessor().normalizedImage(IconImage::fromImage(c.source));
        for (const QImage &bitmap : result.bitmaps()) {
            const int s = bitmap.width();
            // Enlarging blends the cut edge's outermost pixel with its neighbour outside.
            const int in = s >= 64 ? 2 : 0;
            // Only the middle half of the long side is left, and it fills the square.
            for (const QPoint p : {QPoint(in, in), QPoint(s - 1 - in, s - 1 - in), QPoint(s / 2, s / 2), QPoint(in, s - 1 - in)})
                EXPECT_TRUE(near(bitmap.pixelColor(p), Qt::green)) << c.why << " " << s;
        }
    }
}

TEST(IconImageProcessor, TransparentAreasStayTransparent)
{
    QImage source(400, 400, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    // The temporary painter ends with this statement, before the image is used. The square covers
    // pixels 100 to 299 of 400, so every edge stays transparent.
    QPainter(&source).fillRect(100, 100, 200, 200, Qt::magenta);
    const IconImage result = IconImageProcessor().normalizedImage(IconImage::fromImage(source));
    for (const QImage &bitmap : result.bitmaps()) {
        const int s = bitmap.width();
        EXPECT_EQ(bitmap.pixelColor(0, 0).alpha(), 0) << s;
        EXPECT_EQ(bitmap.pixelColor(s - 1, s / 2).alpha(), 0) << s;
        EXPECT_TRUE(near(bitmap.pixelColor(s / 2, s / 2), Qt::magenta)) << s;
    }
}

TEST(IconImageProcessor, ImageWithoutSizeIsReturnedUnchanged)
{
    QImage pixel(4, 4, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    // Covers a null image, a zero width and a negative height. One side that is not positive is
    // enough to skip normalisation, even when a bitmap is present.
    for (const IconImage &source : {IconImage(), IconImage(QSizeF(0, 10), {pixel}), IconImage(QSizeF(10, -1), {pixel})}) {
        const IconImage result = IconImageProcessor().normalizedImage(source);
        EXPECT_TRUE(result == source);
    }
}

TEST(IconImageProcessor, NormalisingTwiceGivesTheSamePicture)
{
    const IconImageProcessor processor;
    // An uneven source: 333 of 777 columns are kept, with 222 cut on each side, and the square is
    // then scaled to every size.
    const IconImage once = processor.normalizedImage(IconImage::fromImage(bands(777, 333)));
    const IconImage twice = processor.normalizedImage(once);
    // Fatal, because the loop below indexes both lists together. The bitmaps are compared exactly,
    // without tolerance, so a second pass that resampled them could fail.
    ASSERT_EQ(widths(twice), widths(once));
    for (qsizetype i = 0; i < once.bitmaps().size(); ++i)
        EXPECT_EQ(twice.bitmaps()[i], once.bitmaps()[i]) << once.bitmaps()[i].width();
}

TEST(IconImageProcessor, SmallSourceIsScaledUpAndEachSizeDrawsFromTheBestBitmap)
{
    // At 20 pixels the source is smaller than most of the outputs, so it has to be enlarged to
    // fill them right into the far corner.
    const IconImage tiny = IconImage::fromImage(BundleFactory::solidBitmaps(Qt::cyan, {20}).first());
    const IconImage enlarged = IconImageProcessor().normalizedImage(tiny);
    for (const QImage &bitmap : enlarged.bitmaps())
        EXPECT_TRUE(near(bitmap.pixelColor(bitmap.width() - 1, bitmap.width() - 1), Qt::cyan)) << bitmap.width();

    // Like an icon file with a hand-drawn small size.
    const IconImage twoSizes(QSizeF(512, 512), BundleFactory::solidBitmaps(Qt::blue, {1024}) + BundleFactory::solidBitmaps(Qt::red, {16}));
    const IconImage result = IconImageProcessor().normalizedImage(twoSizes);
    EXPECT_EQ(BundleFactory::centreColor(result.bitmaps().first()), QColor(Qt::blue));
    // Shrinking the 1024-pixel bitmap would give blue here; red shows that the 16-pixel output
    // came from the 16-pixel source.
    EXPECT_EQ(BundleFactory::centreColor(result.bitmaps().last()), QColor(Qt::red));
}

TEST(IconImageProcessor, ScalingIsSmooth)
{
    // A one-pixel checkerboard averages to grey when shrunk smoothly; sampling would keep black or white.
    QImage checker(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    // The last bitmap is 16 pixels wide, so each of its pixels stands for 64 by 64 source pixels,
    // half black and half white. Their average is 127.5, well within the tolerance around 128.
    const QImage small = IconImageProcessor().normalizedImage(IconImage::fromImage(checker)).bitmaps().last();
    const QColor grey = BundleFactory::centreColor(small);
    EXPECT_NEAR(grey.red(), 128, 10);
}

// A source handed over may be converted in place; one the caller keeps must stay as it was.
TEST(IconImageProcessor, SourceTheCallerKeepsIsLeftUntouchedAndGivesTheSamePicture)
{
    QImage translucent = bands(1000, 500);
    // The pixel lies inside the kept columns 250 to 749. Its low alpha makes a conversion to
    // premultiplied format and back lossy, so touching the source would show in the comparison
    // below.
    translucent.setPixelColor(400, 250, QColor(10, 200, 30, 77));
    // A deep copy that shares no pixels with translucent, so it stays a valid reference whatever
    // happens to the other image.
    const QImage pristine = translucent.copy();
    const IconImage kept = IconImage::fromImage(translucent);

    const IconImage fromKept = IconImageProcessor().normalizedImage(kept);
    // Another deep copy, so the image handed over does not share its pixels with pristine. After
    // the move, handedOver is not read again.
    IconImage handedOver = IconImage::fromImage(pristine.copy());
    const IconImage fromHandedOver = IconImageProcessor().normalizedImage(std::move(handedOver));

    // Conversion in place would show up here as a changed format, before any pixel is compared.
    EXPECT_EQ(kept.bitmaps().first().format(), QImage::Format_ARGB32);
    EXPECT_EQ(kept.bitmaps().first(), pristine);
    ASSERT_EQ(fromKept.bitmaps().size(), fromHandedOver.bitmaps().size());
    for (qsizetype index = 0; index < fromKept.bitmaps().size(); ++index)
        EXPECT_EQ(fromKept.bitmaps().at(index), fromHandedOver.bitmaps().at(index)) << index;
}

// A bitmap that already fills its square is kept as it is, pixel for pixel.
TEST(IconImageProcessor, BitmapThatFillsItsSquareIsKeptExactly)
{
    QImage drawn(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        // Antialiasing adds partly transparent edge pixels around the translucent fill, where
        // resampling or a format round trip would be most visible.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 120, 255, 200));
        painter.drawEllipse(100, 100, 800, 800);
    }
    const IconImage result = IconImageProcessor().normalizedImage(IconImage(QSizeF(512, 512), {drawn}));
    // Holds for the 1024-pixel output alone, as the smaller ones have to be scaled down from it.
    EXPECT_EQ(result.bitmaps().first(), drawn);
    EXPECT_EQ(result.bitmaps().first().format(), QImage::Format_ARGB32_Premultiplied);
}

// Theme runs, re-applies and rollbacks normalise on the program's own workers
// a drawn icon or a stored copy read back; Qt's pool is left to the window.
TEST(IconImageProcessor, NormalisingADrawnOrStoredIconLeavesQtsPoolAlone)
{
    // Both formats are tried because they can take different conversion paths, and either path
    // could hand work to a pool.
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
        const IconImage source(QSizeF(512, 512), {bands(1024, 1024).convertToFormat(format)});
        IconImage normalized;
        // Qt may spread conversion and scaling of large images over its global thread pool. Work
        // that waited for that pool could not finish while it is kept busy.
        EXPECT_TRUE(finishesWhileQtPoolIsBusy([&] { normalized = IconImageProcessor().normalizedImage(source); }))
            << format;
        EXPECT_EQ(widths(normalized), IconImageProcessor::bitmapSizes()) << format;
        // The green band spans columns 256 to 767 of 1024, which become 4 to 11 at 16 pixels, so
        // column 8 is well inside it.
        EXPECT_TRUE(near(normalized.bitmaps().last().pixelColor(8, 8), Qt::green)) << format;
    }
}

/*
 * Encodes bitmaps with encodeIcns, writes the bytes to a temporary file and reads them back with
 * readImageFrames, so writer and reader are checked against each other. Solid colours make it
 * possible to tell by the centre pixel which source bitmap a frame came from. The later tests turn
 * to the reader alone: how a needed size narrows the result to one frame, and what misnamed,
 * damaged or missing files give.
 */
#include "platform/IcnsEncoder.h"
#include "platform/ImageFrames.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QImageReader>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::TemporaryFolder;

namespace {

// Keeps the order of the frames, so comparing the result checks sequence and count as well as
// sizes.
QList<int> widths(const QList<QImage> &frames)
{
    QList<int> result;
    for (const QImage &frame : frames)
        result.append(frame.width());
    return result;
}

} // namespace

TEST(IcnsEncoder, EveryBitmapComesBackFromQtsReader)
{
    TemporaryFolder folder;
    const QList<int> sizes = {1024, 512, 256, 128, 64, 32, 16};
    const QString path = folder.writeFile(QStringLiteral("all.icns"),
                                          encodeIcns(BundleFactory::solidBitmaps(QColor(10, 200, 30), sizes)));

    QImageReader reader(path);
    // Asks Qt directly, independent of readImageFrames, and needs Qt's icns image plugin to be
    // installed.
    EXPECT_EQ(reader.format(), QByteArray("icns"));
    const QList<QImage> frames = readImageFrames(path);
    EXPECT_EQ(widths(frames), sizes);
    for (const QImage &frame : frames) {
        EXPECT_EQ(frame.width(), frame.height());
        EXPECT_EQ(BundleFactory::centreColor(frame), QColor(10, 200, 30));
    }
}

TEST(IcnsEncoder, OddBitmapsAreFittedOnTheNextSquareAndDuplicatesDropped)
{
    // The longer side, 300, decides the square: 512. Scaled to that width the picture is about 171
    // high and sits in the middle, so the centre is blue while row 10 lies in the transparent
    // margin.
    QImage wide(300, 100, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    QImage first(32, 32, QImage::Format_ARGB32);
    first.fill(Qt::green);
    // Has the same size as the green one before it; the earlier bitmap wins, so no red frame may
    // appear.
    QImage second(32, 32, QImage::Format_ARGB32);
    second.fill(Qt::red);
    // Larger than the largest square, so it is reduced to 1024 rather than left out.
    QImage huge(2000, 2000, QImage::Format_ARGB32);
    huge.fill(Qt::yellow);

    TemporaryFolder folder;
    const QString path = folder.writeFile(QStringLiteral("odd.icns"), encodeIcns({wide, first, second, huge}));
    const QList<QImage> frames = readImageFrames(path);

    // Frames follow the order of the input, not their size. The extra parentheses keep the commas
    // of the list from splitting the macro's arguments.
    ASSERT_EQ(widths(frames), (QList<int>{512, 32, 1024}));
    EXPECT_EQ(BundleFactory::centreColor(frames[0]), QColor(Qt::blue));
    EXPECT_EQ(frames[0].pixelColor(256, 10).alpha(), 0); // fitted, not stretched
    EXPECT_EQ(BundleFactory::centreColor(frames[1]), QColor(Qt::green));
    EXPECT_EQ(BundleFactory::centreColor(frames[2]), QColor(Qt::yellow));
}

TEST(IcnsEncoder, NothingToEncodeGivesNoFile)
{
    EXPECT_TRUE(encodeIcns({}).isEmpty());
    // A null image is passed over, and a list of nothing else gives the same empty result as no
    // list.
    EXPECT_TRUE(encodeIcns({QImage()}).isEmpty());
}

// A needed size of 0 means every frame. Otherwise one frame remains: with 192 asked of the full
// set, 256 is the smallest that is large enough and is scaled down to 192; with only 128, 32 and
// 16 there, 128 is returned unchanged.
TEST(ImageFrames, NeededSizeKeepsOneFrameNoLargerThanNeeded)
{
    TemporaryFolder folder;
    const QList<int> all = {1024, 512, 256, 128, 64, 32, 16};
    struct Case
    {
        QList<int> sizes;
        int needed;
        QList<int> kept;
    };
    const QList<Case> cases = {
        {all, 192, {192}},          // the 256 frame, reduced to what is drawn
        {all, 256, {256}},          // a frame of the needed size as it is
        {all, 2048, {1024}},        // none large enough: the largest
        {all, 0, all},              // no size: every frame
        {{1024, 32}, 192, {192}},   // a far larger frame is reduced too
        {{128, 32, 16}, 192, {128}} // none large enough, and never enlarged
    };
    for (const Case &c : cases) {
        const QString icns = folder.writeFile(QStringLiteral("a.icns"), BundleFactory::solidIcns(Qt::cyan, c.sizes));
        const QList<QImage> frames = readImageFrames(icns, c.needed);
        EXPECT_EQ(widths(frames), c.kept) << c.needed;
        EXPECT_EQ(BundleFactory::centreColor(frames.first()), QColor(Qt::cyan));
        // The same choice as from the fully decoded frames.
        EXPECT_EQ(frames, framesNeededFor(readImageFrames(icns), c.needed)) << c.needed;
    }
}

TEST(ImageFrames, FormatComesFromContentAndJunkReadsAsNothing)
{
    TemporaryFolder folder;
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(Qt::magenta);
    const QString misnamed = folder.filePath(QStringLiteral("picture.icns"));
    // The explicit format overrides the extension, giving PNG content under an icns name.
    ASSERT_TRUE(png.save(misnamed, "PNG"));
    const QString junk = folder.writeFile(QStringLiteral("junk.png"), "not an image");
    // Forty bytes keep the start of a real icns file but no complete picture.
    const QString truncated = folder.writeFile(
        QStringLiteral("cut.icns"), BundleFactory::solidIcns(Qt::red, {256}).left(40));

    ASSERT_EQ(readImageFrames(misnamed).size(), 1);
    EXPECT_EQ(readImageFrames(misnamed).first().size(), QSize(40, 20));
    // A needed size must also work for a file with a single frame that is not square.
    EXPECT_EQ(readImageFrames(misnamed, 16).size(), 1);
    EXPECT_TRUE(readImageFrames(junk).isEmpty());
    EXPECT_TRUE(readImageFrames(truncated).isEmpty());
    // The damaged file is tried with a size too, since choosing one frame must fail as quietly as
    // reading them all.
    EXPECT_TRUE(readImageFrames(truncated, 64).isEmpty());
    EXPECT_TRUE(readImageFrames(folder.filePath(QStringLiteral("missing.png"))).isEmpty());
}

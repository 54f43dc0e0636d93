#include "platform/ImageFrames.h"
#include "support/BundleFactory.h"
#include "support/BusyQtPool.h"
#include "support/TemporaryFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::finishesWhileQtPoolIsBusy;
using sorvella::testing::IcnsChunk;
using sorvella::testing::TemporaryFolder;

namespace {

struct Frame
{
    int width;
    QColor color;

    bool operator==(const Frame &) const = default;
};

void PrintTo(const Frame &frame, std::ostream *out)
{
    *out << frame.width << " " << frame.color.name().toStdString();
}

QList<Frame> framesOf(const QList<QImage> &images)
{
    QList<Frame> frames;
    for (const QImage &image : images)
        frames.append({image.width(), BundleFactory::centreColor(image)});
    return frames;
}

const QColor red(220, 30, 30);
const QColor green(30, 200, 60);
const QColor blue(30, 60, 220);
const QColor grey(128, 128, 128);

IcnsChunk png(const char *type, const QColor &color, int size)
{
    return {type, BundleFactory::pngData(color, size)};
}

IcnsChunk jpeg2000(const char *type)
{
    return {type, BundleFactory::jpeg2000Data()};
}

} // namespace

// Icons made by other tools mix PNG, JPEG 2000 and older chunks. A chunk this
// system cannot decode is passed over; every other frame is still read, and
// the frame chosen for a size is the best one that decodes.
TEST(ImageFrames, AChunkThatDoesNotDecodeIsSkippedAndTheOthersRead)
{
    struct Case
    {
        const char *label;
        QList<IcnsChunk> chunks;
        QList<Frame> all;
        Frame for192;
    };
    const QList<Case> cases = {
        {"unreadable chunk first",
         {jpeg2000("ic10"), png("ic09", green, 512), png("ic07", red, 128), BundleFactory::legacyChunks(blue, 32)[0],
          BundleFactory::legacyChunks(blue, 32)[1]},
         {{512, green}, {128, red}, {32, blue}},
         {192, green}},
        {"unreadable chunk after a small frame",
         {png("icp5", red, 32), jpeg2000("ic10"), png("ic09", green, 512)},
         {{32, red}, {512, green}},
         {192, green}},
        {"the best size does not decode",
         {png("ic07", red, 128), jpeg2000("ic08"), png("ic10", green, 1024)},
         {{128, red}, {1024, green}},
         {192, green}},
        {"only older chunks beside it",
         {jpeg2000("ic09"), BundleFactory::legacyChunks(grey, 128)[0], BundleFactory::legacyChunks(grey, 128)[1],
          BundleFactory::legacyChunks(blue, 16)[0], BundleFactory::legacyChunks(blue, 16)[1]},
         {{128, grey}, {16, blue}},
         {128, grey}},
    };
    TemporaryFolder folder;
    for (const Case &c : cases) {
        const QString icns = folder.writeFile(QStringLiteral("mixed.icns"), BundleFactory::icnsOfChunks(c.chunks));
        EXPECT_EQ(framesOf(readImageFrames(icns)), c.all) << c.label;
        EXPECT_EQ(framesOf(readImageFrames(icns, 192)), QList<Frame>{c.for192}) << c.label;
    }
}

// The chunk table holds no picture of its own, only nested sets: the file
// reads as Qt's ICNS reader reads it.
TEST(ImageFrames, AnIconOfStateVariantsOnlyReadsTheNestedPictures)
{
    TemporaryFolder folder;
    const QString icns = folder.writeFile(QStringLiteral("states.icns"), BundleFactory::stateVariantIcns(green));
    const QList<Frame> fiveStates(5, Frame{128, green});
    EXPECT_EQ(framesOf(readImageFrames(icns)), fiveStates);
    EXPECT_EQ(framesOf(readImageFrames(icns, 64)), QList<Frame>({{64, green}}));
    EXPECT_EQ(framesOf(readImageFrames(icns, 192)), QList<Frame>({{128, green}}));
}

TEST(ImageFrames, AnIconOfNoReadableChunkReadsAsNothing)
{
    TemporaryFolder folder;
    const QString icns =
        folder.writeFile(QStringLiteral("none.icns"), BundleFactory::icnsOfChunks({jpeg2000("ic09"), jpeg2000("ic10")}));
    EXPECT_TRUE(readImageFrames(icns).isEmpty());
    EXPECT_TRUE(readImageFrames(icns, 192).isEmpty());
}

// Only regular files are read: a pipe would block, a device never ends, and a
// file beyond the limit is not read at all.
TEST(ImageFrames, FilesThatAreNoRegularFilesOrTooLargeReadAsNothing)
{
    TemporaryFolder folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    BundleFactory::makeNamedPipe(pipe);
    const QString device = folder.filePath(QStringLiteral("zero.icns"));
    BundleFactory::makeLinkToEndlessDevice(device);
    const QString large = folder.filePath(QStringLiteral("large.png"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(BundleFactory::pngData(red, 16));
        // Sparse: takes no room on disk.
        ASSERT_TRUE(file.resize(maximumImageFileSize + 1));
    }

    for (const QString &path : {pipe, device, large, folder.path()}) {
        EXPECT_TRUE(readImageFrames(path).isEmpty()) << path.toStdString();
        EXPECT_TRUE(readImageFrames(path, 192).isEmpty()) << path.toStdString();
    }
}

// A scan shrinks the frames it decodes on the program's own workers. Qt's
// pool is left to the window: none of it is waited for.
TEST(ImageFrames, ShrinkingADecodedFrameLeavesQtsPoolAlone)
{
    TemporaryFolder folder;
    QImage wide(1000, 500, QImage::Format_ARGB32);
    wide.fill(green);
    const QString widePicture = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(widePicture, "PNG"));
    const struct
    {
        const char *why;
        QString path;
        QSize shrunk;
    } cases[] = {
        {"the 256 chunk of an icon", folder.writeFile(QStringLiteral("a.icns"), BundleFactory::solidIcns(red, {1024, 256, 32})),
         QSize(192, 192)},
        {"an icon of 1024 only", folder.writeFile(QStringLiteral("b.icns"), BundleFactory::solidIcns(blue, {1024})),
         QSize(192, 192)},
        {"a wide picture", widePicture, QSize(192, 96)},
    };
    for (const auto &c : cases) {
        QList<QImage> frames;
        EXPECT_TRUE(finishesWhileQtPoolIsBusy([&] { frames = readImageFrames(c.path, 192); })) << c.why;
        ASSERT_EQ(frames.size(), 1) << c.why;
        EXPECT_EQ(frames.first().size(), c.shrunk) << c.why;
    }
}

/*
 * Checks that preview thumbnails stay within their size limit, follow the orientation flag, are
 * absent for unreadable files, and reach the GUI thread when read in the background. Test images
 * are half red and half blue, so a pixel shows which way a picture was turned. A background result
 * arrives only while the event loop runs, so that test has to pump events before it checks
 * anything.
 */
#include "ThemeScreenFixture.h"

#include "ui/themes/ThemePreviewImageLoader.h"

#include <QImageWriter>
#include <QThread>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// The loader is called through static functions, so a temporary folder is enough and no
// application state is set up.
class ThemePreviewImageLoaderTest : public ::testing::Test
{
protected:
    // Left half red, right half blue.
    QString twoColourImage(const QString &name, QSize size, const char *format = "PNG",
                           QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = size.width() / 2; x < size.width(); ++x)
                image.setPixelColor(x, y, Qt::blue);
        }
        const QString path = temp.filePath(name);
        QImageWriter writer(path, format);
        // Has to be set before write(). A format that can store the flag, such as JPEG, keeps the
        // pixels as drawn and leaves the turning to the reader.
        writer.setTransformation(transformation);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }

    TemporaryFolder temp;
};

TEST_F(ThemePreviewImageLoaderTest, ThumbnailsAreAtMost180PixelsAndNeverEnlarged)
{
    const struct
    {
        // The longer side is limited to 180: 400x200 is scaled by 0.45 to 180x90. 100x60 stays as
        // it is, and 180x50 sits exactly on the limit.
        QSize source;
        QSize thumbnail;
    } cases[] = {{{400, 200}, {180, 90}}, {{1024, 1024}, {180, 180}}, {{100, 60}, {100, 60}}, {{180, 50}, {180, 50}}};
    for (const auto &sample : cases) {
        // Each round overwrites the same path with another size, so a thumbnail remembered by path
        // would fail the size check.
        const QString path = twoColourImage(u"image.png"_s, sample.source);
        const std::optional<QImage> thumbnail = ThemePreviewImageLoader::load(path);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->size(), sample.thumbnail) << sample.source.width() << "x" << sample.source.height();
    }
}

TEST_F(ThemePreviewImageLoaderTest, OrientationFlagIsApplied)
{
    // Stored sideways, flagged to be turned a quarter clockwise.
    const QString path = twoColourImage(u"turned.jpg"_s, {400, 200}, "JPEG", QImageIOHandler::TransformationRotate90);
    const std::optional<QImage> thumbnail = ThemePreviewImageLoader::load(path);
    ASSERT_TRUE(thumbnail);
    // Turned first, 400x200 becomes 200x400, which then shrinks to 90x180.
    EXPECT_EQ(thumbnail->size(), QSize(90, 180));
    // The red half was on the left; turned clockwise it is on top.
    EXPECT_TRUE(sameColour(thumbnail->pixelColor(45, 20), Qt::red, 40));
    // The colours meet near y = 90, so 20 and 160 lie well inside each half. The wide tolerance
    // allows for JPEG's lossy compression.
    EXPECT_TRUE(sameColour(thumbnail->pixelColor(45, 160), Qt::blue, 40));
}

TEST_F(ThemePreviewImageLoaderTest, MissingEmptyOrDamagedFilesGiveNothing)
{
    // Starts like a PNG, so neither the extension nor the first bytes are enough for success.
    writeBytes(temp.filePath(u"damaged.png"_s), "\x89PNG not really");
    writeBytes(temp.filePath(u"empty.png"_s), QByteArray());
    for (const QString &name : {u"missing.png"_s, u"damaged.png"_s, u"empty.png"_s})
        EXPECT_FALSE(ThemePreviewImageLoader::load(temp.filePath(name))) << name.toStdString();
    EXPECT_FALSE(ThemePreviewImageLoader::load(temp.path()));
}

TEST_F(ThemePreviewImageLoaderTest, BackgroundReadDeliversOnTheGuiThreadOnlyToALiveReceiver)
{
    const QString path = twoColourImage(u"image.png"_s, {64, 64});
    QObject receiver;
    std::optional<QImage> delivered;
    QThread *deliveredOn = nullptr;
    ThemePreviewImageLoader::loadInBackground(path, &receiver, [&](std::optional<QImage> image) {
        delivered = std::move(image);
        deliveredOn = QThread::currentThread();
    });
    // The event loop has not run since the call, so even a read that has already ended must not
    // have been delivered yet.
    EXPECT_FALSE(deliveredOn) << "delivered inside the call";
    ASSERT_TRUE(waitUntil([&] { return deliveredOn != nullptr; }));
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->size(), QSize(64, 64));

    bool calledAfterDeletion = false;
    auto *gone = new QObject;
    ThemePreviewImageLoader::loadInBackground(path, gone, [&](std::optional<QImage>) { calledAfterDeletion = true; });
    // Deleted before any events are processed, so the read may still be running or its result may
    // be waiting in the queue.
    delete gone;
    // Ends the read and runs the queued events; a wrong delivery would have set the flag by now.
    // It also keeps the captured local from being used after the test returns.
    finishReads();
    EXPECT_FALSE(calledAfterDeletion);
}

} // namespace

/*
 * Applies and restores icons on small bundles built in a temporary folder, then judges the outcome
 * by reading the custom icon file back. Refusals are expected as IconApplierError with a code that
 * tells loading, applying and restoring apart. The fixture provides one ordinary bundle, a
 * stand-alone system folder and a way to lock bundles, while two plain tests cover the error texts
 * and image loading without it.
 */
#include "platform/ImageFrames.h"
#include "services/IconApplier.h"
#include "services/IconApplierError.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::TemporaryFolder;

namespace {

const QColor purple(120, 40, 200);

class ApplierFixture : public ::testing::Test
{
protected:
    // The body runs before the members are destroyed, so the locked bundles are writable again by
    // the time the temporary folder goes away.
    ~ApplierFixture() override
    {
        for (const QString &path : std::as_const(m_readOnly))
            BundleFactory::makeWritable(path);
    }

    QString readOnlyBundle(const QString &location)
    {
        // The bundle has to be complete before it is locked, and it is recorded so that the
        // destructor can unlock it.
        const QString path = factory.makeSimpleBundle(location, QStringLiteral("id.ro"), Qt::gray);
        BundleFactory::makeReadOnly(path);
        m_readOnly.append(path);
        return path;
    }

    QString picture(const QString &name, const char *format, const QColor &color = purple) const
    {
        // Deliberately not square, so applying it has to go through cropping as well as scaling.
        QImage image(200, 120, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }

    QList<QImage> customIcon(const QString &bundle) const { return readImageFrames(Workspace::customIconPath(bundle)); }

    // Passes when the call throws IconApplierError with the given code. An exception of another
    // type is not caught here and fails the test through GoogleTest.
    template <typename Call>
    static void expectError(Call call, IconApplierError::Code code)
    {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const IconApplierError &error) {
            EXPECT_EQ(error.code(), code);
        }
    }

    // Declaration order is initialisation order: factory, system and app all use folder, and
    // applier uses system, so folder must stay first.
    TemporaryFolder folder;
    BundleFactory factory{folder.path()};
    QString system = folder.makeFolder(QStringLiteral("System/Applications"));
    IconApplier applier{Workspace(system, BundleFactory::isOwnerWritable)};
    QString app = factory.makeSimpleBundle(QStringLiteral("Applications/App.app"), QStringLiteral("id.app"), Qt::gray);

private:
    QStringList m_readOnly;
};

} // namespace

TEST(IconApplierError, DescriptionsAreTheUsersTexts)
{
    const struct {
        IconApplierError::Code code;
        const char *text;
    } cases[] = {
        {IconApplierError::Code::cannotLoadImage, "无法读取这个图标文件。请尝试 PNG、JPG、TIFF 或 ICNS 文件。"},
        {IconApplierError::Code::applyFailed, "图标替换失败。该应用可能需要权限，或受到 macOS 系统保护。"},
        {IconApplierError::Code::restoreFailed, "恢复默认图标失败。该应用可能需要权限，或受到 macOS 系统保护。"},
    };
    for (const auto &c : cases) {
        const IconApplierError error(c.code);
        EXPECT_EQ(error.description(), QString::fromUtf8(c.text));
        // Compares bytes, so what() has to return the same UTF-8 text that description() gives as
        // a QString.
        EXPECT_STREQ(error.what(), c.text);
        EXPECT_TRUE(error == IconApplierError(c.code));
    }
    EXPECT_FALSE(IconApplierError(IconApplierError::Code::applyFailed) == IconApplierError(IconApplierError::Code::restoreFailed));
}

TEST_F(ApplierFixture, AppliesEveryReadableFormatAsTheSevenNormalisedSizes)
{
    const QString icns = folder.writeFile(QStringLiteral("icon.icns"), BundleFactory::solidIcns(purple, {512, 32}));
    for (const QString &file : {picture(QStringLiteral("a.png"), "PNG"), picture(QStringLiteral("b.jpg"), "JPEG"),
                                picture(QStringLiteral("c.tiff"), "TIFF"), icns}) {
        applier.applyIcon(file, app);
        const QList<QImage> stored = customIcon(app);
        // The same bundle is used for each format, so seven frames also means that the new icon
        // replaced the previous one instead of adding to it.
        ASSERT_EQ(stored.size(), 7) << file.toStdString();
        EXPECT_EQ(stored.first().width(), 1024);
        const QColor centre = BundleFactory::centreColor(stored.first());
        // The tolerance leaves room for lossy JPEG: with a red of 120, values from 114 to 126
        // pass.
        EXPECT_NEAR(centre.red(), purple.red(), 6) << file.toStdString();
        EXPECT_NEAR(centre.blue(), purple.blue(), 6) << file.toStdString();
    }
}

TEST_F(ApplierFixture, UnreadableFileFailsAndLeavesTheIconAsItWas)
{
    applier.applyIcon(picture(QStringLiteral("first.png"), "PNG"), app);
    const QByteArray before = folder.readFile(Workspace::customIconPath(app));
    // Has a picture's file name but no picture data, so the name alone must not be enough to
    // accept it.
    const QString text = folder.writeFile(QStringLiteral("notes.png"), "just text");

    for (const QString &file : {text, folder.filePath(QStringLiteral("missing.png"))})
        expectError([&] { applier.applyIcon(file, app); }, IconApplierError::Code::cannotLoadImage);
    // Byte equality shows that the earlier icon was not rewritten, even with the same picture.
    EXPECT_EQ(folder.readFile(Workspace::customIconPath(app)), before);
}

TEST_F(ApplierFixture, RefusedBundlesFailToApplyAndToRestore)
{
    // One bundle is refused for being read-only, the other for lying in the system folder although
    // it was not locked.
    const QString locked = readOnlyBundle(QStringLiteral("Applications/Locked.app"));
    const QString calendar =
        factory.makeSimpleBundle(QStringLiteral("System/Applications/Calendar.app"), QStringLiteral("c"), Qt::gray);
    const QString png = picture(QStringLiteral("p.png"), "PNG");
    for (const QString &bundle : {locked, calendar}) {
        expectError([&] { applier.applyIcon(png, bundle); }, IconApplierError::Code::applyFailed);
        expectError([&] { applier.applyIcon(IconApplier::loadImage(png), bundle); },
                    IconApplierError::Code::applyFailed);
        // Neither bundle has a custom icon, yet restoring must still report the refusal instead of
        // succeeding because there is nothing to remove.
        expectError([&] { applier.restoreDefaultIcon(bundle); }, IconApplierError::Code::restoreFailed);
        EXPECT_FALSE(QFileInfo::exists(Workspace::customIconPath(bundle)));
    }
}

TEST_F(ApplierFixture, ImageWithoutBitmapFailsAndNeverRemovesTheIcon)
{
    applier.applyIcon(picture(QStringLiteral("first.png"), "PNG"), app);
    // The second image has a valid size but no bitmaps, so checking the size alone would let it
    // through.
    for (const IconImage &empty : {IconImage(), IconImage(QSizeF(512, 512), {})}) {
        expectError([&] { applier.applyIcon(empty, app); }, IconApplierError::Code::applyFailed);
        // All seven frames of the first icon remain: the failure must come before the stored icon
        // is touched.
        EXPECT_EQ(customIcon(app).size(), 7);
    }
}

TEST_F(ApplierFixture, ImageWithoutSizeIsSetAsItIs)
{
    QImage bitmap(64, 64, QImage::Format_ARGB32);
    bitmap.fill(purple);
    // A zero size bypasses normalisation, so the single 64-pixel bitmap is stored instead of seven
    // sizes.
    applier.applyIcon(IconImage(QSizeF(0, 0), {bitmap}), app);
    const QList<QImage> stored = customIcon(app);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().width(), 64);
}

TEST_F(ApplierFixture, RestoreRemovesTheCustomIcon)
{
    applier.applyIcon(picture(QStringLiteral("p.png"), "PNG"), app);
    applier.restoreDefaultIcon(app);
    EXPECT_FALSE(QFileInfo::exists(Workspace::customIconPath(app)));
    // Restoring a writable bundle that has no custom icon left is not an error.
    EXPECT_NO_THROW(applier.restoreDefaultIcon(app));
}

TEST(IconApplierLoad, KeepsEveryBitmapAndSizesByTheLargest)
{
    TemporaryFolder folder;
    // The largest frame sits in the middle, so taking the first or the last one as the image's
    // size would give 16 or 32 instead of 256.
    const QString icns = folder.writeFile(QStringLiteral("i.icns"), BundleFactory::solidIcns(Qt::red, {16, 256, 32}));
    const IconImage image = IconApplier::loadImage(icns);
    EXPECT_EQ(image.bitmaps().size(), 3);
    EXPECT_EQ(image.size(), QSizeF(256, 256));
    // loadImage reports unreadable data as a null image, not as an exception; applying from a path
    // is what turns this into cannotLoadImage.
    EXPECT_TRUE(IconApplier::loadImage(folder.writeFile(QStringLiteral("x.png"), "x")).isNull());
}

/*
 * Checks Workspace on real bundles in a temporary folder: setting, showing and removing a custom
 * icon, and finding the icon a bundle declares itself. Bundles carry a blue icon and custom
 * bitmaps are orange, so the colour at the centre of a result tells which of the two was read. A
 * custom icon lives in a file inside the bundle folder, and the tests look at that file as well as
 * at what Workspace returns.
 */
#include "platform/FileOperations.h"
#include "platform/ImageFrames.h"
#include "platform/Workspace.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;
using sorvella::testing::TemporaryFolder;

namespace {

const QColor bundleBlue(20, 60, 220);
const QColor customOrange(250, 140, 10);

// The order of the members matters, as they are initialised from top to bottom: factory and system
// use folder, and workspace uses system. The write check is passed in, so a test can exchange it
// for the system's own.
struct Fixture
{
    TemporaryFolder folder;
    BundleFactory factory{folder.path()};
    QString system = folder.makeFolder(QStringLiteral("System/Applications"));
    Workspace workspace{system, BundleFactory::isOwnerWritable};

    QString bundle(const QString &name) const
    {
        return factory.makeSimpleBundle(name, QStringLiteral("com.example.") + name, bundleBlue);
    }
};

// Largest first, the order in which the frames are expected back from the icon file.
QList<QImage> customBitmaps()
{
    return BundleFactory::solidBitmaps(customOrange, {1024, 512, 256, 128, 64, 32, 16});
}

// An icon without bitmaps gives an invalid colour, which equals none of the expected ones, so the
// comparison fails instead of first() being called on an empty list.
QColor iconColor(const WorkspaceIcon &icon)
{
    return icon.bitmaps.isEmpty() ? QColor() : BundleFactory::centreColor(icon.bitmaps.first());
}

} // namespace

TEST(Workspace, SetIconWritesEveryBitmapIntoIconFileAndShowsIt)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Mail.app"));
    const QDateTime before = QFileInfo(app).lastModified();
    // Lets the clock move on, so that the later modification time is strictly greater and not
    // equal within the resolution of the file system.
    QThread::msleep(20);

    ASSERT_TRUE(f.workspace.setIcon(customBitmaps(), app));

    // The file name ends in a carriage return, which is part of the name.
    const QString iconFile = app + QStringLiteral("/Icon\r");
    EXPECT_TRUE(QFileInfo(iconFile).isFile());
    const QList<QImage> stored = readImageFrames(iconFile);
    ASSERT_EQ(stored.size(), 7);
    EXPECT_EQ(stored.first().width(), 1024);
    EXPECT_EQ(stored.last().width(), 16);
    EXPECT_GT(QFileInfo(app).lastModified(), before);
    EXPECT_TRUE(QDir(app).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("Icon\r")));

    const WorkspaceIcon shown = f.workspace.iconForFile(app);
    EXPECT_EQ(shown.sourceFile, iconFile);
    EXPECT_EQ(iconColor(shown), customOrange);
    // The custom icon covers the bundle's own icon but does not replace it: the default is still
    // read from the bundle.
    EXPECT_EQ(iconColor(f.workspace.defaultIconForFile(app)), bundleBlue);
}

TEST(Workspace, RefusesAndWritesNothing)
{
    Fixture f;
    const QString readOnly = f.bundle(QStringLiteral("Locked.app"));
    BundleFactory::makeReadOnly(readOnly);
    const QString protectedApp =
        f.factory.makeSimpleBundle(QStringLiteral("System/Applications/Calendar.app"), QStringLiteral("c"), bundleBlue);
    // This bundle could be written to, so in its case the empty list of bitmaps is the only reason
    // for a refusal.
    const QString writable = f.bundle(QStringLiteral("Open.app"));
    const QString plainFile = f.folder.writeFile(QStringLiteral("Fake.app"), "x");

    const struct {
        const char *why;
        QString path;
        QList<QImage> bitmaps;
    } cases[] = {
        {"not writable", readOnly, customBitmaps()},
        {"protected folder", protectedApp, customBitmaps()},
        {"no bitmap", writable, {}},
        {"not a folder", plainFile, customBitmaps()},
        {"missing", f.folder.filePath(QStringLiteral("Gone.app")), customBitmaps()},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(f.workspace.setIcon(c.bitmaps, c.path)) << c.why;
        // A refusal must come before the first write: a file left behind would show as a custom
        // icon although setIcon reported failure.
        EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral("/Icon\r"))) << c.why;
    }
    EXPECT_FALSE(f.workspace.removeIcon(readOnly));
    EXPECT_FALSE(f.workspace.removeIcon(protectedApp));
    EXPECT_FALSE(f.workspace.removeIcon(plainFile));
    // Permission is given back before the fixture goes, since an ordinary user cannot delete
    // entries from a folder without write permission.
    BundleFactory::makeWritable(readOnly);
}

TEST(Workspace, SystemWriteCheckRefusesAReadOnlyBundleForAnOrdinaryUser)
{
    // Permission bits do not hold root back, so the system check would allow the write and the
    // refusal expected below would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write to any folder";
    Fixture f;
    const QString readOnly = f.bundle(QStringLiteral("Locked.app"));
    BundleFactory::makeReadOnly(readOnly);
    EXPECT_FALSE(Workspace(f.system, isWritableByUser).setIcon(customBitmaps(), readOnly));
    BundleFactory::makeWritable(readOnly);
}

TEST(Workspace, AnEmptyProtectedFolderProtectsNothing)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Open.app"));
    // Taken as a path prefix, an empty string would match every path and so protect everything.
    const Workspace unprotected(QString(), BundleFactory::isOwnerWritable);
    EXPECT_TRUE(unprotected.setIcon(customBitmaps(), app));
    EXPECT_EQ(iconColor(unprotected.iconForFile(app)), customOrange);
    EXPECT_TRUE(unprotected.removeIcon(app));
    EXPECT_FALSE(QFileInfo::exists(Workspace::customIconPath(app)));
}

TEST(Workspace, ProtectedFolderIsFoundThroughLinks)
{
    Fixture f;
    const QString protectedApp =
        f.factory.makeSimpleBundle(QStringLiteral("System/Applications/Maps.app"), QStringLiteral("m"), bundleBlue);
    // The link lies outside the protected folder and its own path shows nothing of it, so the
    // refusal depends on resolving the link first.
    const QString alias = f.folder.filePath(QStringLiteral("Alias.app"));
    ASSERT_TRUE(QFile::link(protectedApp, alias));
    EXPECT_FALSE(f.workspace.setIcon(customBitmaps(), alias));
}

TEST(Workspace, RemoveIconDeletesOnlyTheCustomIcon)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Notes.app"));
    EXPECT_TRUE(f.workspace.removeIcon(app)); // nothing to remove is no failure
    ASSERT_TRUE(f.workspace.setIcon(customBitmaps(), app));

    EXPECT_TRUE(f.workspace.removeIcon(app));

    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/Icon\r")));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("/Contents/Resources/AppIcon.icns")));
    EXPECT_EQ(iconColor(f.workspace.iconForFile(app)), bundleBlue);
}

TEST(Workspace, IconFileThatIsALinkIsReplacedNotFollowed)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Link.app"));
    const QString elsewhere = f.folder.writeFile(QStringLiteral("elsewhere.txt"), "keep");
    // Writing through this link would overwrite the text file outside the bundle; the link itself
    // has to give way to a regular file.
    ASSERT_TRUE(QFile::link(elsewhere, app + QStringLiteral("/Icon\r")));

    ASSERT_TRUE(f.workspace.setIcon(customBitmaps(), app));

    EXPECT_EQ(f.folder.readFile(QStringLiteral("elsewhere.txt")), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(app + QStringLiteral("/Icon\r")).isSymLink());
}

TEST(Workspace, DefaultIconFallsBackThroughTheDeclaredNames)
{
    Fixture f;
    const QColor green(30, 180, 60);
    // Builds a bundle that declares iconFile and iconName, where given, and holds its green icon
    // under the name in resource. Declared name and real file are set apart, so a case can declare
    // a file that does not exist.
    const auto make = [&](const char *location, std::optional<QString> iconFile, std::optional<QString> iconName,
                          QString resource) {
        BundleSpec spec;
        spec.location = QString::fromLatin1(location);
        spec.iconFile = std::move(iconFile);
        spec.iconName = std::move(iconName);
        spec.iconResource = std::move(resource);
        spec.iconColor = green;
        return f.factory.makeBundle(spec);
    };
    // The paths are made in the order written, so A.app exists when G.app is made. From
    // G.app/Contents/Resources, three steps up lead to the common folder, and the name then points
    // at the real icon of A.app: the generic icon there shows that the name was refused, not that
    // the file was missing.
    const struct {
        const char *why;
        QString path;
        bool declared;
    } cases[] = {
        {"icon file without extension", make("A.app", QStringLiteral("AppIcon"), {}, QStringLiteral("AppIcon.icns")), true},
        {"icon file with extension", make("B.app", QStringLiteral("B.icns"), {}, QStringLiteral("B.icns")), true},
        {"icon file missing, icon name found", make("C.app", QStringLiteral("Gone"), QStringLiteral("Named"), QStringLiteral("Named.icns")), true},
        {"only an icon name", make("D.app", {}, QStringLiteral("Named"), QStringLiteral("Named.icns")), true},
        {"declared file missing", make("E.app", QStringLiteral("Gone"), {}, QStringLiteral("Other.icns")), false},
        {"nothing declared", make("F.app", {}, {}, QStringLiteral("AppIcon.icns")), false},
        {"name leads outside", make("G.app", QStringLiteral("../../../A.app/Contents/Resources/AppIcon"), {}, {}), false},
    };
    for (const auto &c : cases) {
        const WorkspaceIcon icon = f.workspace.defaultIconForFile(c.path);
        if (c.declared) {
            EXPECT_EQ(iconColor(icon), green) << c.why;
            EXPECT_FALSE(icon.sourceFile.isEmpty()) << c.why;
        } else {
            EXPECT_EQ(icon.bitmaps, Workspace::genericApplicationIcon()) << c.why;
            EXPECT_TRUE(icon.sourceFile.isEmpty()) << c.why;
        }
    }
}

TEST(Workspace, UnreadableCustomIconShowsTheBundleIcon)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Junk.app"));
    // The file exists but holds no image, so its presence alone must not decide which icon is
    // shown.
    f.folder.writeFile(QStringLiteral("Junk.app/Icon\r"), "not an icon");
    EXPECT_EQ(iconColor(f.workspace.iconForFile(app)), bundleBlue);
}

TEST(Workspace, GenericIconHasEverySizeAndIsNotEmpty)
{
    const QList<QImage> generic = Workspace::genericApplicationIcon();
    QList<int> sizes;
    for (const QImage &bitmap : generic) {
        sizes.append(bitmap.width());
        EXPECT_EQ(bitmap.width(), bitmap.height());
        // The centre must be painted and the corner fully transparent, which neither an empty
        // bitmap nor a filled square would meet.
        EXPECT_GT(BundleFactory::centreColor(bitmap).alpha(), 0);
        EXPECT_EQ(bitmap.pixelColor(0, 0).alpha(), 0);
    }
    EXPECT_EQ(sizes, (QList<int>{1024, 512, 256, 128, 64, 32, 16}));
}

TEST(Workspace, NeededPixelSizeKeepsTheFramesAPictureIsDrawnFrom)
{
    Fixture f;
    const QString app = f.bundle(QStringLiteral("Small.app"));
    ASSERT_TRUE(f.workspace.setIcon(customBitmaps(), app));
    QList<int> widths;
    for (const QImage &bitmap : f.workspace.iconForFile(app, 192).bitmaps)
        widths.append(bitmap.width());
    // None of the seven stored frames is 192 wide, so the one bitmap returned has been scaled to
    // the size asked for.
    EXPECT_EQ(widths, (QList<int>{192}));

    // The generic icon is reduced once and shared by every bundle that shows it.
    const QString plain = f.folder.writeFile(QStringLiteral("plain"), "x");
    const QList<QImage> generic = f.workspace.defaultIconForFile(plain, 40).bitmaps;
    ASSERT_EQ(generic.size(), 1);
    EXPECT_EQ(generic.first().width(), 40);
    // Copies of one QImage share a cache key, while a second reduction would give equal pixels
    // under a new key. Comparing pixels would not tell the two apart.
    EXPECT_EQ(f.workspace.defaultIconForFile(plain, 40).bitmaps.first().cacheKey(), generic.first().cacheKey());
}

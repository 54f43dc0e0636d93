/*
 * Drives installBundledLibraryIconsIfNeeded against small icon folders and checks three things
 * together: the number of icons newly added, the resulting library list, and the marker file that
 * tells later start-ups to do nothing. Each test first writes a manifest and images below the
 * resources or working directory, then calls the store and reads the library back through it. The
 * marker stands for a completed run, so it must be present after skipped entries but absent after
 * a bad manifest or a thrown error. One test uses the real icon set instead and needs the source
 * tree at run time.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"
#include "platform/DiskFlush.h"
#include "services/DefaultLibraryIconManifest.h"
#include "services/StoredFileNames.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

// Keeps the entries in the order given, because the tests depend on which icon is added first. The
// literals are taken as UTF-8, since the names are not ASCII.
QByteArray manifestJson(const QList<std::pair<const char *, const char *>> &entries)
{
    QJsonArray icons;
    for (const auto &[name, file] : entries)
        icons.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name)},
                                 {QStringLiteral("file"), QString::fromUtf8(file)}});
    return encodeJson(QJsonObject{{QStringLiteral("icons"), icons}});
}

// Keeps the list order, so a comparison checks the order of the items as well as their names.
QStringList displayNamesOf(const QList<IconLibraryItem> &items)
{
    QStringList names;
    for (const IconLibraryItem &item : items)
        names << item.displayName;
    return names;
}

// The set shipped with the application, beside this test's sources.
QString shippedIconsFolder()
{
    // Climbs two levels from the folder of this source file. A relative __FILE__ would be resolved
    // against the current directory of the test run.
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath(QStringLiteral("../../resources/DefaultLibraryIcons"));
}

} // namespace

class ConfigurationStoreDefaultIcons : public StoreTest
{
protected:
    // Writes both images whatever the manifest says, so an image left out of the manifest lies in
    // the folder unlisted. When nothing is installed, a missing image is therefore not the cause.
    void writeResources(const QString &root, const QByteArray &manifest)
    {
        folder.writeFile(root + QStringLiteral("/DefaultLibraryIcons/manifest.json"), manifest);
        folder.writeFile(root + QStringLiteral("/DefaultLibraryIcons/red.png"), pngBytes(Qt::red));
        folder.writeFile(root + QStringLiteral("/DefaultLibraryIcons/blue.png"), pngBytes(Qt::blue));
    }
    bool markerWritten() const { return exists(store.bundledLibrarySeedMarkerURL()); }
};

TEST_F(ConfigurationStoreDefaultIcons, InstallsEveryEntryInManifestOrderAndWritesTheMarker)
{
    writeResources(QStringLiteral("resources"), manifestJson({{"红色", "red.png"}, {"蓝色", "blue.png"}}));

    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(), 2);
    // New items go to the front of the list: red is added first and blue second, so the list reads
    // blue, red. Other tests rely on this when they pick first() or last().
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()), QStringList({QStringLiteral("蓝色"), QStringLiteral("红色")}));
    EXPECT_EQ(store.loadLibraryItems().last().originalFileName, QStringLiteral("red.png"));
    EXPECT_TRUE(markerWritten());
    // The marker counts by being there; it has no content.
    EXPECT_TRUE(folder.readFile(QStringLiteral("support/default-library-icons-installed-v1")).isEmpty());
}

TEST_F(ConfigurationStoreDefaultIcons, WithTheMarkerTheStartUpInstallationReadsNothing)
{
    writeResources(QStringLiteral("resources"), manifestJson({{"红色", "red.png"}}));
    // The marker is placed by hand while the library is still empty and the manifest is valid, so
    // the result 0 can only come from the marker.
    folder.writeFile(QStringLiteral("support/default-library-icons-installed-v1"), {});

    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(false), 0);
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
    // Not even the library folder is created when the marker stops the run.
    EXPECT_FALSE(exists(store.libraryDirectory()));
}

TEST_F(ConfigurationStoreDefaultIcons, ForcedInstallationAddsOnlyWhatIsMissingAndRewritesTheMarker)
{
    writeResources(QStringLiteral("resources"), manifestJson({{"红色", "red.png"}, {"蓝色", "blue.png"}}));
    ASSERT_EQ(store.installBundledLibraryIconsIfNeeded(), 2);
    // Renames the blue icon, the newest and so the first. The forced run below must still
    // recognise it, which shows that presence is not judged by display name.
    store.renameLibraryItem(store.loadLibraryItems().first(), QStringLiteral("我的蓝色"));
    // Removed so that finding the marker again proves the forced run wrote it, even though that
    // run adds nothing.
    QFile::remove(store.bundledLibrarySeedMarkerURL());

    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(true), 0);
    EXPECT_TRUE(markerWritten());
    // An icon already present keeps the name the user gave it.
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()), QStringList({QStringLiteral("我的蓝色"), QStringLiteral("红色")}));

    // The last item is red, the first one added. With it gone, the forced run finds blue present
    // and adds one icon, so the list is back at two.
    store.deleteLibraryItem(store.loadLibraryItems().last());
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(true), 1);
    EXPECT_EQ(store.loadLibraryItems().size(), 2);
    // The resource folder itself is never changed.
    EXPECT_EQ(entriesOf(resourcesPath() + QStringLiteral("/DefaultLibraryIcons")),
              QStringList({QStringLiteral("blue.png"), QStringLiteral("manifest.json"), QStringLiteral("red.png")}));
}

TEST_F(ConfigurationStoreDefaultIcons, MissingOrUndecodableResourcesAddNothingAndLeaveNoMarker)
{
    // At this point there is no resource folder at all. That is no error, but without a marker a
    // later start-up can still install.
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(), 0);
    EXPECT_FALSE(markerWritten());

    // In order: no JSON at all, "icons" not an array, an entry without "file", a "name" that is a
    // number, and an array where the top-level object belongs. These are faults of the manifest's
    // form, unlike a well-formed entry whose file is missing, which is merely skipped.
    const QByteArray badManifests[] = {
        "not json",
        R"({"icons": "red.png"})",
        R"({"icons": [{"name": "红色"}]})",
        R"({"icons": [{"name": 1, "file": "red.png"}]})",
        R"([{"name": "红色", "file": "red.png"}])",
    };
    for (const QByteArray &manifest : badManifests) {
        writeResources(QStringLiteral("resources"), manifest);
        EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(true), 0) << manifest.constData();
        EXPECT_FALSE(markerWritten()) << manifest.constData();
    }
    // The images stay in the folder, but without a manifest they are not picked up on their own.
    QFile::remove(resourcesPath() + QStringLiteral("/DefaultLibraryIcons/manifest.json"));
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(true), 0);
    EXPECT_FALSE(markerWritten());
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
}

TEST_F(ConfigurationStoreDefaultIcons, EntriesWithMissingOrNonPlainFilesAreSkipped)
{
    // These two images exist and can be decoded, so their entries are refused for the form of the
    // file name. From resources/DefaultLibraryIcons, "../../outside.png" would lead exactly to the
    // first one.
    folder.writeFile(QStringLiteral("outside.png"), pngBytes(Qt::green));
    folder.writeFile(QStringLiteral("resources/DefaultLibraryIcons/sub/nested.png"), pngBytes(Qt::yellow));
    writeResources(QStringLiteral("resources"),
                   manifestJson({{"缺失", "missing.png"},
                                 {"外部", "../../outside.png"},
                                 {"绝对", "/etc/hostname"},
                                 {"子目录", "sub/nested.png"},
                                 {"空", ""},
                                 {"红色", "red.png"}}));

    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(), 1);
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()), QStringList({QStringLiteral("红色")}));
    // Skipped entries do not hold back the marker: one of six icons was installed, and the run
    // still counts as complete.
    EXPECT_TRUE(markerWritten());
}

TEST_F(ConfigurationStoreDefaultIcons, FallsBackToResourcesUnderTheWorkingDirectory)
{
    writeResources(QStringLiteral("work/Resources"), manifestJson({{"红色", "red.png"}}));
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(), 1);

    // The application's resources win when they have the folder.
    ConfigurationStore other(folder.path() + QStringLiteral("/support2"), resourcesPath(), workPath());
    // Written only now, so that the first store had nothing but the working directory to use. The
    // second store has its own support folder because the first one already holds a marker and a
    // red icon.
    writeResources(QStringLiteral("resources"), manifestJson({{"蓝色", "blue.png"}}));
    EXPECT_EQ(other.installBundledLibraryIconsIfNeeded(), 1);
    EXPECT_EQ(displayNamesOf(other.loadLibraryItems()), QStringList({QStringLiteral("蓝色")}));

    // With an empty resources path only the working directory is left, so red is installed
    // although the other folder now holds blue.
    ConfigurationStore noResources(folder.path() + QStringLiteral("/support3"), QString(), workPath());
    EXPECT_EQ(noResources.installBundledLibraryIconsIfNeeded(), 1);
    EXPECT_EQ(displayNamesOf(noResources.loadLibraryItems()), QStringList({QStringLiteral("红色")}));
}

TEST_F(ConfigurationStoreDefaultIcons, TheShippedSetDecodesAndInstallsEveryIcon)
{
    const QString shipped = shippedIconsFolder();
    QFile manifestFile(shipped + QStringLiteral("/manifest.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly)) << shipped.toStdString();
    const std::optional<QJsonValue> json = parseJson(manifestFile.readAll());
    ASSERT_TRUE(json);
    const std::optional<DefaultLibraryIconManifest> manifest = DefaultLibraryIconManifest::fromJson(*json);
    ASSERT_TRUE(manifest);
    EXPECT_GE(manifest->icons.size(), 6);
    for (const DefaultLibraryIcon &icon : manifest->icons) {
        // The reader takes format and size from the image itself, so a file of another type
        // renamed to .png is noticed here.
        QImageReader reader(shipped + QLatin1Char('/') + icon.file);
        EXPECT_EQ(reader.format(), QByteArray("png")) << icon.file.toStdString();
        EXPECT_EQ(reader.size(), QSize(512, 512)) << icon.file.toStdString();
        EXPECT_FALSE(icon.name.isEmpty());
    }

    folder.makeFolder(QStringLiteral("resources"));
    // Links the real folder into place instead of copying it, so its parent folder has to exist
    // first. The count below equals the number of manifest entries only if none was skipped.
    ASSERT_TRUE(QFile::link(QDir(shipped).absolutePath(), resourcesPath() + QStringLiteral("/DefaultLibraryIcons")));
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(), manifest->icons.size());
    EXPECT_EQ(store.installBundledLibraryIconsIfNeeded(true), 0);
}

// The list is written once at the end, yet a failing icon keeps what came
// before it, and no item names a file that is not there.
TEST_F(ConfigurationStoreDefaultIcons, FailingAdditionKeepsTheItemsAddedBeforeItAndWritesNoMarker)
{
    // The two rounds fail at different entries. In the first, "broken.png" is a folder and stops
    // the run before blue is reached. In the second it does not exist and is skipped, so the run
    // goes on to blue, whose flush fails. Either way only red has been added by then.
    enum class Failure { unreadableSource, fileNeverReachesTheDisk };
    for (const Failure failure : {Failure::unreadableSource, Failure::fileNeverReachesTheDisk}) {
        SCOPED_TRACE(failure == Failure::unreadableSource ? "unreadable source" : "file never reaches the disk");
        // Each round gets its own folder and its own store, which hides the fixture's store, so
        // nothing carries over from the round before.
        sorvella::testing::TemporaryFolder root;
        ConfigurationStore store(root.filePath(QStringLiteral("support")), root.filePath(QStringLiteral("resources")),
                                 QString());
        root.writeFile(QStringLiteral("resources/DefaultLibraryIcons/manifest.json"),
                       manifestJson({{"红色", "red.png"}, {"坏的", "broken.png"}, {"蓝色", "blue.png"}}));
        root.writeFile(QStringLiteral("resources/DefaultLibraryIcons/red.png"), pngBytes(Qt::red));
        root.writeFile(QStringLiteral("resources/DefaultLibraryIcons/blue.png"), pngBytes(Qt::blue));
        // A folder where an image is expected cannot be read as one.
        if (failure == Failure::unreadableSource)
            root.makeFolder(QStringLiteral("resources/DefaultLibraryIcons/broken.png"));
        // Imported before the fault is set up, so the library already has an item that the failed
        // run must preserve.
        store.importLibraryIcon(root.writeFile(QStringLiteral("in/green.png"), pngBytes(Qt::green)));
        // Library files are named after a digest of their content, so the name blue will get is
        // known beforehand and the fault can be aimed at it.
        const QString blueFile = QStringLiteral("library-") + storedFileNames::digestPrefix(pngBytes(Qt::blue))
                                 + QStringLiteral(".png");
        // Returns an errno value to make a flush fail, or 0 to let it pass. Only the content of
        // blue's file is hit; red's file and the library list must still reach the disk.
        const ScopedFlushFault fault([&](FlushTarget target, const QString &path) {
            return target == FlushTarget::fileContent && QFileInfo(path).fileName() == blueFile ? EIO : 0;
        });

        EXPECT_ANY_THROW(store.installBundledLibraryIconsIfNeeded());

        const QList<IconLibraryItem> items = store.loadLibraryItems();
        EXPECT_EQ(displayNamesOf(items), QStringList({QStringLiteral("红色"), QStringLiteral("green")}));
        for (const IconLibraryItem &item : items)
            EXPECT_TRUE(QFileInfo::exists(store.libraryIconURL(item.fileName))) << item.fileName.toStdString();
        // The file whose flush failed must not stay behind under its final name.
        EXPECT_FALSE(QFileInfo::exists(store.libraryIconURL(blueFile)));
        EXPECT_FALSE(QFileInfo::exists(store.bundledLibrarySeedMarkerURL()));
    }
}

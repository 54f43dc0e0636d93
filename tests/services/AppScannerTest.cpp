/*
 * Lays out application bundles on disk, scans them and checks the records that come back: which
 * bundles are listed, their identifiers, names, versions and status, and the two icons, the one
 * shown now and the bundle's original. Each scan reads the disk afresh, so a test first builds its
 * bundles and then calls scan. Icons are told apart by the colour at their centre. Further tests
 * run scans in the background on small thread pools and give the scanner property lists and icons
 * that cannot be read.
 */
#include "platform/ImageFrames.h"
#include "services/AppScanner.h"
#include "services/IconApplier.h"
#include "support/BundleFactory.h"
#include "support/FutureWaiting.h"
#include "support/LimitedPools.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;
using sorvella::testing::limitEveryPool;
using sorvella::testing::PlistForm;
using sorvella::testing::StringsForm;
using sorvella::testing::TemporaryFolder;
using sorvella::testing::waitForFuture;

namespace {

const QColor red(220, 30, 30);
const QColor green(30, 200, 60);
const QColor blue(30, 60, 220);
const QColor orange(250, 150, 10);

// Three application roots in a temporary folder, and a scanner over them
// that meets read-only bundles as an ordinary user would, also under root.
class ScanFixture : public ::testing::Test
{
protected:
    // The body of a destructor runs before the members are destroyed, so the bundles are writable
    // again by the time folder goes. Otherwise an ordinary user could not delete their contents.
    ~ScanFixture() override
    {
        for (const QString &path : std::as_const(m_readOnly))
            BundleFactory::makeWritable(path);
    }

    QString bundle(const QString &location, const QString &identifier, const QColor &color)
    {
        return factory.makeSimpleBundle(location, identifier, color);
    }
    QString bundle(BundleSpec spec) { return factory.makeBundle(spec); }
    // Use this instead of calling BundleFactory directly: the path is remembered here so that the
    // destructor can undo the change, also when an assertion ends the test early.
    void makeReadOnly(const QString &path)
    {
        BundleFactory::makeReadOnly(path);
        m_readOnly.append(path);
    }

    Workspace workspace() const { return Workspace(folders.systemApplications, BundleFactory::isOwnerWritable); }
    // The one preferred language names a region, while the bundles below hold their strings under
    // zh-Hans, so a lookup has to fall back from zh-Hans-CN to the more general name.
    AppScanner scanner() const { return AppScanner(folders, workspace(), {QStringLiteral("zh-Hans-CN")}); }

    // Returns a pointer into records, valid only as long as that list lives and is not changed. A
    // path that is not listed gives null, so a caller that is not sure of it asserts the pointer
    // first.
    const AppIconRecord *find(const QList<AppIconRecord> &records, const QString &path) const
    {
        for (const AppIconRecord &record : records) {
            if (record.path == path)
                return &record;
        }
        return nullptr;
    }

    // Declared in the order of use: factory and folders are both initialised from folder, and
    // folder, being first, is destroyed after them.
    TemporaryFolder folder;
    BundleFactory factory{folder.path()};
    ApplicationFolders folders{folder.makeFolder(QStringLiteral("Applications")),
                               folder.makeFolder(QStringLiteral("home/Applications")),
                               folder.makeFolder(QStringLiteral("System/Applications"))};

private:
    QStringList m_readOnly;
};

// An image without a bitmap gives an invalid colour, so a missing icon fails the comparison and
// does not reach first() on an empty list.
QColor colorOf(const IconImage &image)
{
    return image.hasBitmap() ? BundleFactory::centreColor(image.bitmaps().first()) : QColor();
}

// Returns nothing because the ASSERT macros need a void function; a failure ends this helper, not
// the test that called it. The file is closed on return, so the bytes are on disk before a scan
// reads them.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The generic icon is brought to the scanner's pixel size before comparing, as scanned icons keep
// only the frames needed for that size. The full set of frames would not match.
bool isGeneric(const IconImage &image)
{
    return image.bitmaps() == framesNeededFor(Workspace::genericApplicationIcon(), AppScanner::iconPixelSize);
}

} // namespace

TEST_F(ScanFixture, ClassifiesEveryFixture)
{
    const QString mail = bundle(QStringLiteral("Applications/Mail.app"), QStringLiteral("com.example.mail"), red);
    bundle(QStringLiteral("home/Applications/Mail.app"), QStringLiteral("com.example.mail"), green);
    const QString terminal =
        bundle(QStringLiteral("Applications/Utilities/Terminal.app"), QStringLiteral("com.example.terminal"), blue);
    const QString outer = bundle(QStringLiteral("Applications/Outer.app"), QStringLiteral("com.example.outer"), red);
    // A bundle inside another one is not listed: the search does not go on below Outer.app.
    bundle(QStringLiteral("Applications/Outer.app/Contents/Inner.app"), QStringLiteral("com.example.inner"), red);
    // A hidden folder is not searched and a hidden bundle is not listed, so neither this one nor
    // the next appears among the expected records.
    bundle(QStringLiteral("Applications/.hidden/Secret.app"), QStringLiteral("com.example.secret"), red);
    bundle(QStringLiteral("Applications/.Dot.app"), QStringLiteral("com.example.dot"), red);
    // Old.APP does not count as a bundle, since its extension is in capitals. It is searched like
    // any other folder, which is how Inside.app is found.
    const QString inside =
        bundle(QStringLiteral("Applications/Old.APP/Inside.app"), QStringLiteral("com.example.inside"), red);
    const QString locked = bundle(QStringLiteral("Applications/Locked.app"), QStringLiteral("com.example.locked"), red);
    const QString lockedUtility =
        bundle(QStringLiteral("Applications/Utilities/Tool2.app"), QStringLiteral("com.example.tool2"), red);
    const QString lockedHome =
        bundle(QStringLiteral("home/Applications/Home.app"), QStringLiteral("com.example.home"), red);
    const QString calendar =
        bundle(QStringLiteral("System/Applications/Calendar.app"), QStringLiteral("com.example.calendar"), red);
    // The links lead the search back to folders it has already seen. The scan has to end all the
    // same, and the bundles above must not be listed again.
    const QString loop = folder.makeFolder(QStringLiteral("Applications/Loop"));
    BundleFactory::makeLinkLoop(loop, QStringLiteral("again"));
    BundleFactory::makeLinkLoop(loop, QStringLiteral("up"), folders.applications);
    folder.writeFile(QStringLiteral("Applications/Fake.app"), "not a folder");
    for (const QString &path : {locked, lockedUtility, lockedHome})
        makeReadOnly(path);

    const QList<AppIconRecord> records = scanner().scan();

    // The status depends on the root as well as on the permission. A read-only bundle needs
    // permission under Applications, also in Utilities, but is unknown in the user's folder, and
    // one in the system folder is protected although it was not made read-only.
    const struct {
        QString path;
        CompatibilityStatus status;
    } expected[] = {
        {calendar, CompatibilityStatus::systemProtected}, {inside, CompatibilityStatus::supported},
        {locked, CompatibilityStatus::needsPermission},   {mail, CompatibilityStatus::supported},
        {outer, CompatibilityStatus::supported},          {terminal, CompatibilityStatus::supported},
        {lockedUtility, CompatibilityStatus::needsPermission},
        {lockedHome, CompatibilityStatus::unknown},
    };
    // The exact count is what proves the omissions: eight records leave no room for the nested,
    // hidden and duplicate bundles or for the plain file named Fake.app.
    ASSERT_EQ(records.size(), std::size(expected));
    for (const auto &e : expected) {
        const AppIconRecord *record = find(records, e.path);
        ASSERT_TRUE(record) << e.path.toStdString();
        EXPECT_EQ(record->compatibility, e.status) << e.path.toStdString();
        // The path is part of the id, so two bundles with the same identifier at different places
        // would still have different ids.
        EXPECT_EQ(record->id, record->bundleIdentifier + u'|' + e.path);
        EXPECT_EQ(record->version, QStringLiteral("1.0"));
        EXPECT_FALSE(record->replacement);
        EXPECT_FALSE(record->appliedThemeName);
        EXPECT_FALSE(record->lastAppliedAt);
    }
    // The bundle in the first root hides the one with its identifier in the user's folder.
    EXPECT_EQ(colorOf(find(records, mail)->icon), red);
}

TEST_F(ScanFixture, SortsByNameIgnoringLetterCase)
{
    BundleSpec spec;
    for (const char *name : {"zeta", "Alpha", "beta", "BETA"}) {
        spec.location = QStringLiteral("Applications/") + QString::fromLatin1(name) + QStringLiteral("x.app");
        // Identifiers differ for each bundle, id.beta and id.BETA by letter case alone, and all
        // four are listed. An identifier used twice would hide one of them and upset the count.
        spec.bundleIdentifier = QStringLiteral("id.") + QString::fromLatin1(name);
        spec.name = QString::fromLatin1(name);
        bundle(spec);
    }
    QStringList names;
    for (const AppIconRecord &record : scanner().scan())
        names.append(record.name);
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[0], QStringLiteral("Alpha"));
    // beta and BETA are equal when case is ignored, so either may come first; the set accepts both
    // orders at places 1 and 2.
    EXPECT_EQ(QSet<QString>(names.begin() + 1, names.begin() + 3),
              (QSet<QString>{QStringLiteral("beta"), QStringLiteral("BETA")}));
    EXPECT_EQ(names[3], QStringLiteral("zeta"));
}

TEST_F(ScanFixture, NamesAndVersionsFollowTheFallbacks)
{
    // Starts from a fresh spec for each case, so nothing set for one bundle carries over to the
    // next. Location and identifier come from the file name, and adjust adds what the case is
    // about.
    const auto make = [&](const char *file, auto adjust) {
        BundleSpec spec;
        spec.location = QStringLiteral("Applications/") + QString::fromLatin1(file);
        spec.bundleIdentifier = QStringLiteral("id.") + QString::fromLatin1(file);
        adjust(spec);
        return bundle(spec);
    };
    const QVariantMap zhName{{QStringLiteral("CFBundleName"), QStringLiteral("本地名")}};
    // The name is taken from the localized display name, the localized name, the display name, the
    // plain name and at last the file name, in that order. Only the last extension is cut from a
    // file name, so My.Tool.app becomes My.Tool. A version that is absent or not a string reads as
    // 未知.
    const struct {
        QString path;
        QString name;
        QString version;
    } cases[] = {
        {make("Localized.app", [&](BundleSpec &s) {
             s.displayName = QStringLiteral("Display");
             s.localizedStrings = {{QStringLiteral("zh-Hans"),
                                    {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("本地显示名")}}}};
             s.shortVersion = QStringLiteral("2.5");
         }),
         QStringLiteral("本地显示名"), QStringLiteral("2.5")},
        {make("LocalName.app", [&](BundleSpec &s) {
             // The localized CFBundleName wins over the display name in Info.plist, although the
             // latter is the more specific key: a localized value of either kind goes first.
             s.displayName = QStringLiteral("Display");
             s.localizedStrings = {{QStringLiteral("zh-Hans"), zhName}};
             s.stringsForm = StringsForm::binary;
         }),
         QStringLiteral("本地名"), QStringLiteral("未知")},
        {make("EmptyName.app", [&](BundleSpec &s) {
             // An empty localized display name counts as found. The result is the empty string,
             // and the name set here is not used in its place.
             s.name = QStringLiteral("Named");
             s.localizedStrings = {{QStringLiteral("zh-Hans"), {{QStringLiteral("CFBundleDisplayName"), QString()}}}};
             s.stringsForm = StringsForm::textUtf16;
         }),
         QString(), QStringLiteral("未知")},
        {make("Plain.app", [&](BundleSpec &s) {
             s.displayName = QStringLiteral("Shown");
             s.name = QStringLiteral("Internal");
             s.plistForm = PlistForm::binary;
             // A number where a string belongs is treated as if the key were absent; 7 is not
             // turned into the text "7".
             s.extraInfo = {{QStringLiteral("CFBundleShortVersionString"), 7}};
         }),
         QStringLiteral("Shown"), QStringLiteral("未知")},
        {make("NameOnly.app", [&](BundleSpec &s) {
             s.name = QStringLiteral("Internal");
             // The numeric display name is passed over in the same way, and the search goes on to
             // CFBundleName.
             s.extraInfo = {{QStringLiteral("CFBundleDisplayName"), 12}};
         }),
         QStringLiteral("Internal"), QStringLiteral("未知")},
        {make("My.Tool.app", [](BundleSpec &) {}), QStringLiteral("My.Tool"), QStringLiteral("未知")},
    };
    const QList<AppIconRecord> records = scanner().scan();
    for (const auto &c : cases) {
        const AppIconRecord *record = find(records, c.path);
        ASSERT_TRUE(record) << c.path.toStdString();
        EXPECT_EQ(record->name, c.name) << c.path.toStdString();
        EXPECT_EQ(record->version, c.version) << c.path.toStdString();
    }
}

TEST_F(ScanFixture, BundlesWithoutIdentifierAreKnownByFileName)
{
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/Tool.app");
    bundle(spec);
    spec.location = QStringLiteral("home/Applications/Tool.app");
    // The first bundle has an Info.plist without an identifier, this one has no Info.plist at all.
    // Both fall back to the file name Tool, so they count as the same application and the one in
    // the first root hides the other.
    spec.writeInfoPlist = false;
    bundle(spec);

    const QList<AppIconRecord> records = scanner().scan();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].bundleIdentifier, QStringLiteral("Tool"));
    EXPECT_EQ(records[0].name, QStringLiteral("Tool"));
    EXPECT_EQ(records[0].path, folders.applications + QStringLiteral("/Tool.app"));
    EXPECT_EQ(records[0].id, QStringLiteral("Tool|") + records[0].path);
}

TEST_F(ScanFixture, IconsComeFromTheWorkspaceAndTheDeclaredResource)
{
    const QString declared = bundle(QStringLiteral("Applications/Red.app"), QStringLiteral("id.red"), red);
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/NoIcon.app");
    spec.bundleIdentifier = QStringLiteral("id.none");
    const QString noIcon = bundle(spec);
    spec.location = QStringLiteral("Applications/Missing.app");
    spec.bundleIdentifier = QStringLiteral("id.missing");
    // The name is declared but no such file is written, which must end at the generic icon just as
    // declaring nothing does.
    spec.iconFile = QStringLiteral("Gone");
    const QString missing = bundle(spec);
    spec.location = QStringLiteral("Applications/Named.app");
    spec.bundleIdentifier = QStringLiteral("id.named");
    // The spec is used again, so the file name declared for the bundle before has to be cleared;
    // then only the icon name can lead to the green resource.
    spec.iconFile.reset();
    spec.iconName = QStringLiteral("Symbol.icns");
    spec.iconResource = QStringLiteral("Symbol.icns");
    spec.iconColor = green;
    const QString named = bundle(spec);

    const QList<AppIconRecord> records = scanner().scan();

    const AppIconRecord *red_ = find(records, declared);
    EXPECT_EQ(red_->icon.size(), QSizeF(96, 96));
    EXPECT_EQ(colorOf(red_->icon), red);
    ASSERT_TRUE(red_->originalIcon);
    EXPECT_EQ(red_->originalIcon->size(), QSizeF(96, 96));
    EXPECT_EQ(colorOf(*red_->originalIcon), red);
    EXPECT_FALSE(red_->icon == *red_->originalIcon); // two images, as two loads give

    for (const QString &path : {noIcon, missing}) {
        const AppIconRecord *record = find(records, path);
        // The original is set even where the bundle has no icon of its own: it is then the generic
        // icon, not an absent value.
        EXPECT_TRUE(isGeneric(record->icon)) << path.toStdString();
        ASSERT_TRUE(record->originalIcon);
        EXPECT_TRUE(isGeneric(*record->originalIcon)) << path.toStdString();
        EXPECT_EQ(record->originalIcon->size(), QSizeF(Workspace::iconPointSize, Workspace::iconPointSize));
    }
    EXPECT_EQ(colorOf(find(records, named)->icon), green);
    EXPECT_EQ(colorOf(*find(records, named)->originalIcon), green);
}

TEST_F(ScanFixture, AnImageResourceThatDoesNotLoadGivesWayToTheResourceOfThatName)
{
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/Plain.app");
    spec.bundleIdentifier = QStringLiteral("id.plain");
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconResource = QStringLiteral("AppIcon");
    spec.iconColor = green;
    const QString plain = bundle(spec);
    // Two resources now share the declared name: AppIcon holds the green picture, and AppIcon.icns
    // cannot be decoded. A green result can come only from the file without extension, so finding
    // the .icns file must not end the search.
    folder.writeFile(QStringLiteral("Applications/Plain.app/Contents/Resources/AppIcon.icns"), "not an image");

    const QList<AppIconRecord> records = scanner().scan();
    const AppIconRecord *record = find(records, plain);
    ASSERT_TRUE(record && record->originalIcon);
    EXPECT_EQ(colorOf(*record->originalIcon), green);
    EXPECT_EQ(record->originalIcon->size(), QSizeF(96, 96));
}

TEST_F(ScanFixture, ScannedIconsKeepOnlyTheBitmapsAShownIconNeeds)
{
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/Big.app");
    spec.bundleIdentifier = QStringLiteral("id.big");
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconResource = QStringLiteral("AppIcon.icns");
    spec.iconSizes = {1024, 512, 256, 128, 64, 32, 16};
    bundle(spec);

    const AppIconRecord record = scanner().scan().first();
    QList<int> widths;
    for (const QImage &bitmap : record.icon.bitmaps())
        widths.append(bitmap.width());
    // Seven frames go in and one comes out, at the pixel size the scanner asks for, so a long list
    // of applications does not hold the 1024 pixel frames in memory.
    EXPECT_EQ(widths, (QList<int>{AppScanner::iconPixelSize}));
    // One picture, held once: the two images share their bitmap but stay two images.
    ASSERT_TRUE(record.originalIcon);
    ASSERT_EQ(record.originalIcon->bitmaps().size(), 1);
    // Equal cache keys mean that both images refer to the same pixel data. Equality of two
    // IconImage values is another matter: it is false here although the bitmaps are shared.
    EXPECT_EQ(record.originalIcon->bitmaps().first().cacheKey(), record.icon.bitmaps().first().cacheKey());
    EXPECT_FALSE(record.icon == *record.originalIcon);
}

TEST_F(ScanFixture, MissingRootsAddNothing)
{
    bundle(QStringLiteral("Applications/Mail.app"), QStringLiteral("com.example.mail"), red);
    ApplicationFolders missing = folders;
    // Neither folder is ever made. The scan must take this as roots without bundles and still list
    // what the first root holds.
    missing.userApplications = folder.filePath(QStringLiteral("nobody/Applications"));
    missing.systemApplications = folder.filePath(QStringLiteral("nothing/here"));
    EXPECT_EQ(AppScanner(missing, workspace(), {}).scan().size(), 1);
}

TEST_F(ScanFixture, AnEmptyRootIsNoRootAndProtectsNothing)
{
    const QString mail = bundle(QStringLiteral("Applications/Mail.app"), QStringLiteral("com.example.mail"), red);
    const QString home = bundle(QStringLiteral("home/Applications/Home.app"), QStringLiteral("com.example.home"), red);
    makeReadOnly(home);
    ApplicationFolders partial = folders;
    // Qt takes an empty directory path as the current folder, so an empty root that was not
    // skipped could list whatever lies where the test runs.
    partial.systemApplications.clear();
    const Workspace unprotected(QString(), BundleFactory::isOwnerWritable);

    const QList<AppIconRecord> records = AppScanner(partial, unprotected, {}).scan();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(find(records, mail)->compatibility, CompatibilityStatus::supported);
    // The read-only bundle keeps the status of the user's folder, so an empty system root does not
    // turn other bundles into protected ones.
    EXPECT_EQ(find(records, home)->compatibility, CompatibilityStatus::unknown);
}

TEST_F(ScanFixture, CustomIconShowsAsIconButNeverAsOriginal)
{
    const QString mail = bundle(QStringLiteral("Applications/Mail.app"), QStringLiteral("com.example.mail"), red);
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/Bare.app");
    spec.bundleIdentifier = QStringLiteral("id.bare");
    const QString bare = bundle(spec);
    // The picture is wider than high and filled with one colour, so its centre is still orange
    // once it has been made into an icon.
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(orange);
    const QString png = folder.filePath(QStringLiteral("orange.png"));
    ASSERT_TRUE(picture.save(png));

    // The applier and the scanner have separate Workspace objects; what one writes reaches the
    // other through the disk.
    const IconApplier applier(workspace());
    applier.applyIcon(png, mail);
    applier.applyIcon(png, bare);
    const QList<AppIconRecord> changed = scanner().scan();

    EXPECT_EQ(colorOf(find(changed, mail)->icon), orange);
    EXPECT_EQ(colorOf(*find(changed, mail)->originalIcon), red);
    EXPECT_EQ(colorOf(find(changed, bare)->icon), orange);
    // This bundle declares no icon, so its original stays generic even while a custom icon is
    // shown. The custom picture must not slip in as the original, or restoring would have nothing
    // true to show.
    EXPECT_TRUE(isGeneric(*find(changed, bare)->originalIcon));

    applier.restoreDefaultIcon(mail);
    // A new scan is needed, as the records in changed are copies from before the restore. The
    // temporary list lives to the end of this statement, long enough for the pointer from find.
    EXPECT_EQ(colorOf(find(scanner().scan(), mail)->icon), red);
}

// The machine's own pools, then every pool at one thread and at two, as on a
// machine with that few CPUs.
class ScanOnFewThreads : public ScanFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override { limitEveryPool(GetParam()); }
    // Undoes the limit after each run, since the pools belong to the whole process and later tests
    // would otherwise run with the reduced number of threads.
    void TearDown() override { limitEveryPool(0); }
};

TEST_P(ScanOnFewThreads, ScansOnAWorkerThreadAndSideBySide)
{
    for (int i = 0; i < 5; ++i)
        bundle(QStringLiteral("Applications/App%1.app").arg(i), QStringLiteral("id.%1").arg(i), blue);
    const AppScanner appScanner = scanner();
    QFuture<QList<AppIconRecord>> first = appScanner.scanInBackground();
    // Started before the first is waited for, so with a limit of one thread both compete for it,
    // and neither may need a second thread to finish.
    QFuture<QList<AppIconRecord>> second = appScanner.scanInBackground();
    // A scan that waits on its own pool never ends; the short wait fails it.
    ASSERT_TRUE(waitForFuture(first, 10000));
    ASSERT_TRUE(waitForFuture(second, 10000));
    const QList<AppIconRecord> a = first.result();
    const QList<AppIconRecord> b = second.result();
    ASSERT_EQ(a.size(), 5);
    ASSERT_EQ(b.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Comparing place by place also checks that both scans give the same order, however the
        // work was spread over the threads.
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(colorOf(a[i].icon), blue);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, ScanOnFewThreads, ::testing::Values(0, 1, 2));

// Bundles whose Info.plist would crash, block or exhaust the scan are listed
// as bundles without a readable Info.plist, and the scan ends.
TEST_F(ScanFixture, HostileInfoListsScanLikeMissingOnes)
{
    using sorvella::testing::NestingForm;
    // Each entry pairs a bundle name with a function that puts something unreadable at the path it
    // is given.
    const QList<std::pair<QString, std::function<void(const QString &)>>> hostile = {
        {QStringLiteral("DeepBinary"), [](const QString &list) {
             // A parser that calls itself once per level would run out of stack at 100,000 levels,
             // so the depth has to be checked before the list is parsed.
             writeBytes(list, BundleFactory::deeplyNested(NestingForm::binary, 100'000));
         }},
        {QStringLiteral("DeepXml"), [](const QString &list) {
             writeBytes(list, BundleFactory::deeplyNested(NestingForm::xml, 100'000));
         }},
        {QStringLiteral("Pipe"), BundleFactory::makeNamedPipe},
        {QStringLiteral("Zero"), BundleFactory::makeLinkToEndlessDevice},
    };
    QStringList paths;
    for (const auto &[name, write] : hostile) {
        BundleSpec spec;
        spec.location = QStringLiteral("Applications/") + name + QStringLiteral(".app");
        // The factory writes no Info.plist, which leaves the path free for the pipe and the link;
        // neither can be created where a file already exists.
        spec.writeInfoPlist = false;
        paths.append(bundle(spec));
        write(paths.last() + QStringLiteral("/Contents/Info.plist"));
    }
    const QString mail = bundle(QStringLiteral("Applications/Mail.app"), QStringLiteral("com.example.mail"), red);

    const QList<AppIconRecord> records = scanner().scan();

    // One record for each hostile bundle and one for Mail.app: a bad list neither drops its own
    // bundle nor keeps the scan from reaching a sound one.
    ASSERT_EQ(records.size(), hostile.size() + 1);
    EXPECT_EQ(find(records, mail)->bundleIdentifier, QStringLiteral("com.example.mail"));
    for (const QString &path : std::as_const(paths)) {
        const AppIconRecord *record = find(records, path);
        ASSERT_TRUE(record) << path.toStdString();
        // Without a readable list, identifier and name both come from the file name without .app,
        // for example DeepXml.
        const QString fileName = QFileInfo(path).completeBaseName();
        EXPECT_EQ(record->bundleIdentifier, fileName);
        EXPECT_EQ(record->name, fileName);
        EXPECT_EQ(record->version, QStringLiteral("未知"));
        EXPECT_TRUE(isGeneric(record->icon)) << path.toStdString();
    }
}

// Icons made by other tools often hold a JPEG 2000 chunk, which this system
// cannot decode, beside PNG ones: the PNG frame is shown, not the generic icon.
TEST_F(ScanFixture, AnIconChunkThatDoesNotDecodeDoesNotHideTheOthers)
{
    BundleSpec spec;
    spec.location = QStringLiteral("Applications/Mixed.app");
    spec.bundleIdentifier = QStringLiteral("id.mixed");
    spec.iconFile = QStringLiteral("AppIcon");
    const QString mixed = bundle(spec);
    // The undecodable chunk stands first, and the two PNG frames differ in colour as well as in
    // size. Green therefore shows that the 512 pixel frame was chosen over the red one of 32
    // pixels, and not just that some frame was read.
    writeBytes(mixed + QStringLiteral("/Contents/Resources/AppIcon.icns"),
                                BundleFactory::icnsOfChunks({{"ic10", BundleFactory::jpeg2000Data()},
                                                             {"ic09", BundleFactory::pngData(green, 512)},
                                                             {"icp5", BundleFactory::pngData(red, 32)}}));

    const AppIconRecord record = scanner().scan().first();
    EXPECT_EQ(colorOf(record.icon), green);
    // The 512 pixel frame is also reduced to the scanner's size, as it would be in an icon without
    // the extra chunk.
    EXPECT_EQ(record.icon.bitmaps().first().width(), AppScanner::iconPixelSize);
    ASSERT_TRUE(record.originalIcon);
    EXPECT_EQ(colorOf(*record.originalIcon), green);
}

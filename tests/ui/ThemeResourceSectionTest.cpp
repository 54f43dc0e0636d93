/*
 * Checks the sections that list a theme's icons by application: how many rows they show, how rows
 * are reused when the content changes, and what becomes of image reads that fail, end late or
 * outlive their row. The helpers build application records and themes in memory, so no scan is
 * needed; only package images are files. Own icons are red and readable package images green or
 * blue, so the centre pixel tells which one a row holds. Reads run in the background, so their
 * results are checked only after a wait.
 */
#include "ThemeScreenFixture.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/themes/ResourceAppRow.h"
#include "ui/themes/ResourceSection.h"
#include "ui/themes/ResourceStatusCapsule.h"
#include "ui/themes/UninstalledAssetsSection.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// The index makes identifier, name and path distinct, and the id joins two of them: index 1 gives
// "com.example.app1|/Applications/App1.app". Two records with the same index stand for the same
// application, which is what the row reuse test relies on.
AppIconRecord listedApp(int index, const QColor &colour = Qt::red)
{
    AppIconRecord app;
    app.bundleIdentifier = u"com.example.app"_s + QString::number(index);
    app.name = u"App "_s + QString::number(index);
    app.path = u"/Applications/App"_s + QString::number(index) + u".app"_s;
    app.id = app.bundleIdentifier + u'|' + app.path;
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(colour);
    app.icon = IconImage::fromImage(icon);
    app.compatibility = CompatibilityStatus::supported;
    return app;
}

QList<AppIconRecord> listedApps(int count)
{
    QList<AppIconRecord> apps;
    for (int index = 0; index < count; ++index)
        apps.append(listedApp(index));
    return apps;
}

// A theme whose package folder gives every listed application the named file.
IconTheme packageTheme(const QString &folder, const QList<AppIconRecord> &apps, const QString &fileName)
{
    IconTheme theme;
    theme.id = u"test-theme"_s;
    theme.name = u"Test"_s;
    theme.sourceDirectory = folder;
    for (const AppIconRecord &app : apps) {
        // The supported set and the asset map get the same identifiers, so the theme does not
        // claim an application it has no asset for.
        theme.supportedBundleIDs.insert(app.bundleIdentifier);
        theme.iconAssets.insert(app.bundleIdentifier, ThemeIconAsset{app.bundleIdentifier, app.name, fileName});
    }
    return theme;
}

// Returns a section without a parent, so the caller owns it: the tests either wrap it in a
// unique_ptr or delete it themselves.
ResourceSection *appsSection(const QList<AppIconRecord> &apps, const IconTheme &theme, bool showIconPreview,
                             CompatibilityStatus status = CompatibilityStatus::supported)
{
    return new ResourceSection(u"标题"_s, u"说明"_s, u"空"_s, apps, u"真实资源"_s, status, showIconPreview, theme);
}

class ThemeResourceSectionTest : public ThemeScreenFixture
{
protected:
    QString pngFile(const QString &name, const QColor &colour) { return png(name, colour); }
    QString damagedFile(const QString &name)
    {
        const QString path = temp.filePath(name);
        writeBytes(path, "not an image at all");
        return path;
    }
};

// One row of the overflow table: how many applications go in, how many rows come out, and the
// footer as UTF-8 text, empty when nothing is left out.
struct OverflowCase
{
    int apps;
    int rows;
    const char *footer;
};

class ResourceSectionOverflowTest : public ::testing::TestWithParam<OverflowCase>
{
};

// The footer counts what the limit of 18 leaves out: 19 applications leave 1 and 250 leave 232.
// Exactly 18 still fit, so no footer appears.
TEST_P(ResourceSectionOverflowTest, ShowsAtMostEighteenRowsThenCountsTheRest)
{
    const OverflowCase &expected = GetParam();
    std::unique_ptr<ResourceSection> section(
        appsSection(listedApps(expected.apps), IconTheme::samples().first(), false));
    EXPECT_EQ(section->rows().size(), expected.rows);
    EXPECT_EQ(section->footerText(), QString::fromUtf8(expected.footer));
    EXPECT_EQ(section->showsEmptyText(), expected.apps == 0);
    for (const ResourceAppRow *row : section->rows())
        EXPECT_EQ(row->height(), ResourceAppRow::rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Counts, ResourceSectionOverflowTest,
                         ::testing::Values(OverflowCase{0, 0, ""}, OverflowCase{1, 1, ""}, OverflowCase{18, 18, ""},
                                           OverflowCase{19, 18, "另有 1 个应用未显示"},
                                           OverflowCase{250, 18, "另有 232 个应用未显示"}),
                         [](const ::testing::TestParamInfo<OverflowCase> &info) {
                             // GoogleTest requires unique parameter names made of letters, digits
                             // and underscores; the count alone tells these cases apart, as in
                             // "19Apps".
                             return std::to_string(info.param.apps) + "Apps";
                         });

TEST(UninstalledAssetsSectionTest, ShowsAtMostEighteenEntriesAndNothingAboutTheRest)
{
    // Empty, exactly at the limit and one past it. Unlike an application section, this one keeps
    // its footer empty even when the nineteenth entry is left out.
    for (const int count : {0, 18, 19}) {
        QList<ThemeIconAsset> assets;
        for (int index = 0; index < count; ++index)
            assets.append(ThemeIconAsset{u"com.example.asset"_s + QString::number(index), u"Asset"_s, u"a.png"_s});
        UninstalledAssetsSection section(assets);
        EXPECT_EQ(section.rowWidgets().size(), qMin(count, 18)) << count;
        EXPECT_TRUE(section.footerText().isEmpty()) << count;
        EXPECT_EQ(section.showsEmptyText(), count == 0) << count;
    }
    UninstalledAssetsSection empty({});
    EXPECT_EQ(empty.findChild<ElidedLabel *>(u"sectionEmptyText"_s)->text(), u"没有额外资源。"_s);
}

TEST_F(ThemeResourceSectionTest, SectionWithoutPreviewDimsOwnIconsAndReadsNoFile)
{
    const QList<AppIconRecord> apps{listedApp(1)};
    const QString folder = temp.makeFolder(u"package"_s);
    // The file is readable and named by the theme, so the only thing that keeps it from being
    // shown is the preview being off.
    pngFile(u"package/icon.png"_s, Qt::green);
    std::unique_ptr<ResourceSection> section(
        appsSection(apps, packageTheme(folder, apps, u"icon.png"_s), false, CompatibilityStatus::mayNeedRefresh));
    ResourceAppRow *row = section->rows().value(0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isLoadingThemeImage());
    // Gives a read that was started by mistake time to end, so that the empty theme image below
    // means something.
    finishReads();
    EXPECT_TRUE(row->themeImage().isNull());
    EXPECT_EQ(BundleFactory::centreColor(row->shownIcon()), QColor(Qt::red));
    // With the preview off the own icon is dimmed to 0.65; the next test expects full opacity with
    // it on.
    EXPECT_DOUBLE_EQ(row->shownIconOpacity(), 0.65);
    const auto *capsule = row->findChild<ResourceStatusCapsule *>(u"rowStatus"_s);
    ASSERT_TRUE(capsule);
    // The capsule's colours follow the status given to the section: mayNeedRefresh uses the
    // warning pair, while supported uses the primary pair in the next test.
    EXPECT_EQ(capsule->textColor(), DesignToken::warning());
    EXPECT_EQ(capsule->fillColor(), DesignToken::warningWeak());
}

TEST_F(ThemeResourceSectionTest, UnreadableIconFileLeavesTheOwnIconForGood)
{
    const QList<AppIconRecord> apps{listedApp(1)};
    damagedFile(u"package/icon.png"_s);
    std::unique_ptr<ResourceSection> section(
        appsSection(apps, packageTheme(temp.filePath(u"package"_s), apps, u"icon.png"_s), true));
    ResourceAppRow *row = section->rows().value(0);
    ASSERT_TRUE(row);
    // A failed read must also end the loading state, otherwise this wait would run into its
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return !row->isLoadingThemeImage(); }));
    EXPECT_TRUE(row->themeImage().isNull());
    EXPECT_EQ(BundleFactory::centreColor(row->shownIcon()), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(row->shownIconOpacity(), 1.0);
    const auto *capsule = row->findChild<ResourceStatusCapsule *>(u"rowStatus"_s);
    EXPECT_EQ(capsule->textColor(), DesignToken::primaryText());
    EXPECT_EQ(capsule->fillColor(), DesignToken::primaryWeak());

    // The same key again: no new read.
    section->setContent(apps, packageTheme(temp.filePath(u"package"_s), apps, u"icon.png"_s));
    // Checked without running the event loop in between, so a read started by setContent() would
    // still be seen as loading.
    EXPECT_FALSE(row->isLoadingThemeImage());
}

// The row survives the change of theme, so it is a live receiver for both reads. The receiver's
// lifetime therefore cannot filter out the old result; the row has to reject the image that no
// longer belongs to its current file.
TEST_F(ThemeResourceSectionTest, ReadForAnEarlierFileThatEndsLateIsDropped)
{
    const QList<AppIconRecord> apps{listedApp(1)};
    const QString folder = temp.makeFolder(u"package"_s);
    // A large file for the first theme, so its read tends to end after the small one.
    png(u"package/big.png"_s, Qt::green, 2048);
    pngFile(u"package/small.png"_s, Qt::blue);
    std::unique_ptr<ResourceSection> section(appsSection(apps, packageTheme(folder, apps, u"big.png"_s), true));
    ResourceAppRow *row = section->rows().value(0);
    // No events have run since the section was built, so the first result cannot have been
    // delivered before the switch.
    section->setContent(apps, packageTheme(folder, apps, u"small.png"_s));
    EXPECT_EQ(section->rows().value(0), row);
    // Both reads have ended and been delivered or dropped after this, in whichever order they
    // finished, so blue must be what remains.
    finishReads();
    ASSERT_FALSE(row->themeImage().isNull());
    EXPECT_EQ(BundleFactory::centreColor(row->themeImage()), QColor(Qt::blue));
}

TEST_F(ThemeResourceSectionTest, ReadThatEndsAfterItsRowHasGoneIsDroppedSafely)
{
    // Eighteen is the row limit, so every application gets a row that is deleted along with the
    // section.
    const QList<AppIconRecord> apps = listedApps(18);
    const QString folder = temp.makeFolder(u"package"_s);
    png(u"package/big.png"_s, Qt::green, 2048);
    auto *section = appsSection(apps, packageTheme(folder, apps, u"big.png"_s), true);
    // Makes sure the first row's read is under way; otherwise the deletion below would not test
    // anything.
    ASSERT_TRUE(section->rows().value(0)->isLoadingThemeImage());
    delete section;
    finishReads();
    // Nothing is left to inspect: the test passes if the late results arrive without touching the
    // deleted rows.
    SUCCEED();
}

// Rows are matched by application, not by position. Going from 1, 2, 3 to 3, 1 moves the third row
// to the front and the first behind it, and the row for application 2 drops out.
TEST_F(ThemeResourceSectionTest, RowsAreKeptByApplicationInTheListsOrder)
{
    const IconTheme theme = IconTheme::samples().first();
    std::unique_ptr<ResourceSection> section(appsSection({listedApp(1), listedApp(2), listedApp(3)}, theme, false));
    const QList<ResourceAppRow *> before = section->rows();
    section->setContent({listedApp(3), listedApp(1)}, theme);
    const QList<ResourceAppRow *> after = section->rows();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[2]);
    EXPECT_EQ(after[1], before[0]);
    // The same pointer alone would not show that the reused row still holds the right application.
    EXPECT_EQ(after[0]->app().bundleIdentifier, u"com.example.app3"_s);
}

} // namespace

/*
 * Drives the icon preview sheet mostly the way a user would: a test writes bundles and packages
 * into the fixture's folders, scans, shows a preview view built from the state's report, and
 * clicks its button to open the sheet. Pictures arrive in the background, so tests wait until no
 * tile is in progress before judging one. The view is kept by the fixture and has to exist before
 * a sheet can be opened. One test skips the view and hands a sheet its own report, to control how
 * many tiles there are.
 */
#include "ThemeScreenFixture.h"

#include "support/BlockedPipeWatch.h"

#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/themes/ThemeIconPreviewSheet.h"
#include "ui/themes/ThemeIconPreviewTile.h"
#include "ui/themes/ThemeResourcePreviewView.h"

#include <QFile>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

using Shown = ThemeIconPreviewTile::Shown;

class ThemeIconPreviewSheetTest : public ThemeScreenFixture
{
protected:
    // A preview of the theme as the browser would show it.
    ThemeResourcePreviewView &previewOf(const IconTheme &theme)
    {
        m_preview = std::make_unique<ThemeResourcePreviewView>(&state(), state().resourceReport(theme));
        m_preview->resize(760, 700);
        m_preview->show();
        settle();
        return *m_preview;
    }

    // Needs previewOf() first, as m_preview is null until then. click() runs the pending events,
    // so the sheet is already up when it is asked for.
    ThemeIconPreviewSheet *openSheet()
    {
        click(m_preview.get(), u"previewIconsButton"_s);
        EXPECT_TRUE(m_preview->isPreviewingTheme());
        return m_preview->iconPreviewSheet();
    }

    // A missing title is recorded as a failure and gives null; ADD_FAILURE is used because the
    // fatal assertions only work in functions that return void. With equal titles the first tile
    // wins.
    static ThemeIconPreviewTile *tile(ThemeIconPreviewSheet *sheet, const QString &title)
    {
        for (ThemeIconPreviewTile *candidate : sheet->tiles()) {
            if (candidate->title() == title)
                return candidate;
        }
        ADD_FAILURE() << "no tile " << title.toStdString();
        return nullptr;
    }

    // A placeholder counts as settled just like a picture, so this tells that loading ended, not
    // that it succeeded. It is also true for a sheet without tiles.
    static bool allSettled(ThemeIconPreviewSheet *sheet)
    {
        for (const ThemeIconPreviewTile *candidate : sheet->tiles()) {
            if (candidate->shown() == Shown::progress)
                return false;
        }
        return true;
    }

    // Chrome with a package file, Slack whose file was removed, Spotify whose
    // file is damaged; Notion's file is there but Notion is not installed,
    // Obsidian neither and its file is gone.
    IconTheme mixedPackage()
    {
        // Bundles are red and package files green, so one pixel tells which of the two a tile
        // shows.
        app(u"Applications/Chrome.app"_s, chrome, Qt::red);
        app(u"Applications/Slack.app"_s, slack, Qt::red);
        app(u"Applications/Spotify.app"_s, spotify, Qt::red);
        scan();
        const IconTheme theme = installPackage(u"mixed"_s, u"Mixed"_s,
                                               {chrome, slack, spotify, u"notion.id"_s, u"md.obsidian"_s}, Qt::green);
        // The installed copy is spoilt, not the source package: the import has to see five good
        // files first.
        const QString icons = *theme.sourceDirectory + u"/icons/"_s;
        EXPECT_TRUE(QFile::remove(icons + slack + u".png"_s));
        EXPECT_TRUE(QFile::remove(icons + u"md.obsidian.png"_s));
        writeBytes(icons + spotify + u".png"_s, "damaged");
        // This entry was loaded inside installPackage(), before the files changed. The report made
        // from it later is what meets the missing and damaged files.
        return *listedTheme(u"mixed"_s);
    }

    // A member of the derived fixture, so it is destroyed before the state in the base that it
    // points to.
    std::unique_ptr<ThemeResourcePreviewView> m_preview;
};

TEST_F(ThemeIconPreviewSheetTest, OpensWindowModalAtItsSizeWithFiveColumns)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    previewOf(IconTheme::samples().first());
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(720, 640));
    EXPECT_EQ(sheet->columnCount(), 5);
    EXPECT_EQ(child<ElidedLabel>(sheet, u"sheetTitle"_s)->text(), u"Glass Minimal 预览"_s);
    // Of the 640 points of height the grid may take at most 520, which leaves at least 120 for
    // everything around it.
    EXPECT_LE(child<QWidget>(sheet, u"iconGridScrollArea"_s)->height(), 520);
}

TEST_F(ThemeIconPreviewSheetTest, BuiltInThemeGeneratesEveryInstalledApplicationsIcon)
{
    app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    app(u"Applications/Slack.app"_s, slack, Qt::red);
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s, Qt::red);
    scan();
    previewOf(IconTheme::samples().at(1));
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return allSettled(sheet); }));
    const QList<ThemeIconPreviewTile *> tiles = sheet->tiles();
    // Three bundles were scanned, but com.example.tool gets no tile.
    ASSERT_EQ(tiles.size(), 2);
    for (const ThemeIconPreviewTile *generated : tiles) {
        EXPECT_EQ(generated->subtitle(), u"生成预览"_s);
        EXPECT_FALSE(generated->imageURL());
        EXPECT_EQ(generated->shown(), Shown::image);
        // Drawn on the 256-point canvas.
        EXPECT_EQ(generated->image().size(), QSize(256, 256));
    }
}

TEST_F(ThemeIconPreviewSheetTest, PackageTilesShowFilesGeneratedIconsAndAFallbackForFilesThatCannotBeRead)
{
    const IconTheme theme = mixedPackage();
    previewOf(theme);
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return allSettled(sheet); }));

    // Without an installed bundle to name it, an asset is titled by the last part of its
    // identifier: notion.id becomes id and md.obsidian becomes obsidian.
    QStringList titles;
    for (const ThemeIconPreviewTile *each : sheet->tiles())
        titles.append(each->title());
    // Installed applications first, then the assets of applications not installed.
    EXPECT_EQ(titles, (QStringList{u"Chrome"_s, u"Slack"_s, u"Spotify"_s, u"id"_s, u"obsidian"_s}));

    // A URL does not promise a readable file: the damaged file and the missing one of an
    // application that is not installed both keep theirs and end on the placeholder. An installed
    // application whose file is gone gets a generated picture and no URL.
    const struct
    {
        QString title;
        QString subtitle;
        bool hasURL;
        Shown shown;
    } expected[] = {
        {u"Chrome"_s, u"真实资源"_s, true, Shown::image},
        {u"Slack"_s, u"生成预览"_s, false, Shown::image},
        {u"Spotify"_s, u"真实资源"_s, true, Shown::placeholder}, // damaged: no endless progress
        {u"id"_s, u"未安装"_s, true, Shown::image},
        {u"obsidian"_s, u"未安装"_s, true, Shown::placeholder},  // missing file
    };
    for (const auto &row : expected) {
        const ThemeIconPreviewTile *shown = tile(sheet, row.title);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->subtitle(), row.subtitle) << row.title.toStdString();
        EXPECT_EQ(shown->imageURL().has_value(), row.hasURL) << row.title.toStdString();
        EXPECT_EQ(shown->shown(), row.shown) << row.title.toStdString();
    }
    // Green proves that the package file was drawn; the bundle's own icon is red.
    EXPECT_EQ(BundleFactory::centreColor(tile(sheet, u"Chrome"_s)->image()), QColor(Qt::green));
    // Pictures read from files stay within 180 pixels of width, unlike the 256 of generated ones.
    EXPECT_LE(tile(sheet, u"Chrome"_s)->image().width(), 180);
}

// A pipe is no picture: it counts as missing, as the import, which copies only
// files and folders, would find it.
TEST_F(ThemeIconPreviewSheetTest, APipeInThePackageCountsAsMissingAndHoldsUpNeitherLeavingNorQuitting)
{
    app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    scan();
    const IconTheme theme = installPackage(u"piped"_s, u"Piped"_s, {chrome, u"notion.id"_s}, Qt::green);
    QStringList pipes;
    // Pipes take the place of the files only after the import, under the same names. Opening a
    // pipe for reading blocks while nobody writes to it, so a careless read would never end.
    for (const QString &identifier : {chrome, u"notion.id"_s}) {
        const QString file = *theme.sourceDirectory + u"/icons/"_s + identifier + u".png"_s;
        ASSERT_TRUE(QFile::remove(file));
        BundleFactory::makeNamedPipe(file);
        pipes.append(file);
    }
    // In place before the report is made, so it covers the report's look at the files as well as
    // the tiles'.
    const BlockedPipeWatch watch(pipes);

    const ThemeResourcePreviewView &preview = previewOf(*listedTheme(u"piped"_s));
    EXPECT_EQ(child<CompactMetricCard>(&preview, u"realAssetMetric"_s)->value(), u"0"_s);
    // Two files became pipes, yet only one is expected to count as missing.
    EXPECT_EQ(child<CompactMetricCard>(&preview, u"missingAssetMetric"_s)->value(), u"1"_s);
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return allSettled(sheet); }));
    const ThemeIconPreviewTile *generated = tile(sheet, u"Chrome"_s);
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->subtitle(), u"生成预览"_s);
    EXPECT_FALSE(generated->imageURL());
    EXPECT_EQ(generated->shown(), Shown::image);
    EXPECT_EQ(tile(sheet, u"id"_s)->shown(), Shown::placeholder);

    // Leaving the screen, then what quitting waits for.
    m_preview.reset();
    settle();
    // This wait has no time limit: a pool thread stuck on a pipe would hold it until the other end
    // is opened.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(watch.releasedReaders());
}

TEST_F(ThemeIconPreviewSheetTest, SheetSurvivesRefreshesKeepsItsImagesAndClosesOnlyThroughItsPresenter)
{
    const IconTheme theme = mixedPackage();
    ThemeResourcePreviewView &preview = previewOf(theme);
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return allSettled(sheet); }));
    // The cache key stays the same for shared copies of an image and differs for one that is
    // loaded anew, so an equal key later proves that nothing was read again.
    const qint64 loaded = tile(sheet, u"Chrome"_s)->image().cacheKey();

    // The screen redraws with a fresh report: the same sheet stays open with its images.
    preview.setReport(state().resourceReport(theme));
    settle();
    EXPECT_EQ(preview.iconPreviewSheet(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(tile(sheet, u"Chrome"_s)->image().cacheKey(), loaded);

    // The old pointer must not be used after this: click() also runs deferred deletions, and the
    // closed sheet may be among them.
    click(sheet, u"closeButton"_s);
    EXPECT_FALSE(preview.isPreviewingTheme());
    // Pressing the button again opens a fresh sheet.
    ThemeIconPreviewSheet *again = openSheet();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    // Esc dismisses it and the flag follows.
    QTest::keyClick(again, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(preview.isPreviewingTheme());
}

TEST_F(ThemeIconPreviewSheetTest, TilesFarBelowTheVisibleAreaWaitUntilTheyAreScrolledTo)
{
    ThemeResourceReport report;
    report.theme.id = u"many"_s;
    report.theme.name = u"Many"_s;
    // The folder exists but stays empty, so a tile that has been read ends on the placeholder, and
    // one still in progress has not been read.
    report.theme.sourceDirectory = temp.makeFolder(u"many.icontheme"_s);
    // At five columns, 150 tiles make 30 rows, far more than fit in the visible area.
    for (int index = 0; index < 150; ++index) {
        const QString identifier = u"com.example.asset"_s + QString::number(index);
        report.assetsWithoutInstalledApps.append(ThemeIconAsset{identifier, identifier, u"missing.png"_s});
    }
    ThemeIconPreviewSheet sheet(report, {});
    sheet.show();
    settle();
    // Without this, a last tile in progress could just be slow. Once all started reads have ended,
    // it can only mean that its read never began.
    finishReads();
    const QList<ThemeIconPreviewTile *> tiles = sheet.tiles();
    ASSERT_EQ(tiles.size(), 150);
    EXPECT_EQ(tiles.first()->shown(), Shown::placeholder);
    EXPECT_EQ(tiles.last()->shown(), Shown::progress) << "read before it came near the visible area";

    auto *area = child<QScrollArea>(&sheet, u"iconGridScrollArea"_s);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return tiles.last()->shown() == Shown::placeholder; }));
}

TEST_F(ThemeIconPreviewSheetTest, EveryTileReachesScreenReadersAndThePictureIsDrawn)
{
    const IconTheme theme = mixedPackage();
    previewOf(theme);
    ThemeIconPreviewSheet *sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return allSettled(sheet); }));
    EXPECT_EQ(namelessAccessibleItems(sheet), QStringList());
    // Passes when the file could be written; how the sheet looks is left to people.
    EXPECT_TRUE(savePicture(sheet->grab().toImage(), u"theme-icon-preview-sheet"_s));
}

} // namespace

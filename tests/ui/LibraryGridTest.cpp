/*
 * Checks the library grid from its arithmetic up to its live cards. The geometry tests need no
 * widgets: they compare column counts, cell rectangles and visible index ranges with hand-computed
 * numbers. The thumbnail fixture writes pictures into a temporary folder for the loader to decode.
 * The card grid fixture builds on it, joining a shown grid to a loader over the same folder, so a
 * test that wants a picture must write the file before it hands the items to the grid.
 */
#include "ui/library/IconLibraryCard.h"
#include "ui/library/LibraryCardGrid.h"
#include "ui/library/LibraryGridGeometry.h"
#include "ui/library/LibraryThumbnailLoader.h"
#include "ui/library/LibraryThumbnailTile.h"

#include "model/QtPrinters.h"
#include "platform/IcnsEncoder.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sorvella {
namespace {

using testing::TemporaryFolder;

// At 900 points the insets leave 864. Four columns need 4 * 164 + 3 * 12 = 692 and five need 868,
// so four fit. A width of 376 leaves exactly the 340 that two columns need, and one point less
// falls back to one.
TEST(LibraryGridGeometryTest, ColumnsOfAtLeastTheMinimumShareTheWidthEqually)
{
    struct Case
    {
        int width;
        int columns;
    };
    // Inside 18-point insets: n columns need 164 n + 12 (n - 1) points.
    const QList<Case> cases{{100, 1}, {36 + 164, 1}, {36 + 339, 1}, {36 + 340, 2}, {900, 4}, {36 + 5 * 164 + 4 * 12, 5}};
    for (const Case &c : cases) {
        const LibraryGridGeometry grid{c.width, 250, 20};
        EXPECT_EQ(grid.columnCount(), c.columns) << c.width;
        // The minimum is not checked at width 100, where the insets leave only 64 points and a
        // single narrower column is still expected.
        if (c.width >= 36 + 164) {
            EXPECT_GE(grid.columnWidth(), 164) << c.width;
        }
        // QRect::right() is the last point inside the rectangle, so adding 1 gives the outer edge.
        // Whole-number column widths may leave a few points unused at the right, fewer than one
        // per column.
        const QRect last = grid.cellRect(c.columns - 1);
        EXPECT_LE(last.right() + 1, c.width - 18) << c.width;
        EXPECT_GE(last.right() + 1, c.width - 18 - c.columns) << c.width; // rounding only
    }
}

TEST(LibraryGridGeometryTest, CellsAndTheVisibleBandFollowTheRows)
{
    const LibraryGridGeometry grid{900, 300, 10}; // 4 columns, 3 rows
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.contentHeight(), 18 + 3 * 300 + 2 * 12 + 18);
    EXPECT_EQ(grid.cellRect(0).topLeft(), QPoint(18, 18));
    // Index 5 is the second cell of the second row. The columns are (864 - 36) / 4 = 207 wide,
    // which puts it at x = 18 + 207 + 12 = 237 and y = 330.
    EXPECT_EQ(grid.cellRect(5).topLeft(), QPoint(18 + grid.columnWidth() + 12, 18 + 312));

    struct Case
    {
        int top;
        int height;
        int first;
        int last;
    };
    // The rows cover 18 to 318, 330 to 630 and 642 to 942. The ranges are half open: a band from
    // 330 to 430 touches only the second row and gives 4 to 8. In the last row the end stops at
    // the item count, 10 rather than 12, and a band without height yields an empty range.
    const QList<Case> cases{{0, 200, 0, 4},   {0, 400, 0, 8},     {330, 100, 4, 8},
                            {0, 5000, 0, 10}, {700, 300, 8, 10}, {0, 0, 0, 0}};
    for (const Case &c : cases) {
        const LibraryGridGeometry::Range range = grid.visibleRange(c.top, c.height);
        EXPECT_EQ(range.first, c.first) << c.top << "+" << c.height;
        EXPECT_EQ(range.last, c.last) << c.top << "+" << c.height;
    }
    EXPECT_EQ(LibraryGridGeometry({900, 300, 0}).visibleRange(0, 500).last, 0);
}

class LibraryThumbnailTest : public ::testing::Test
{
protected:
    QString picture(const QString &name, const QSize &size, const char *format = "PNG")
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(40, 150, 80));
        const QString path = folder.filePath(name);
        // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    TemporaryFolder folder;
};

TEST_F(LibraryThumbnailTest, DecodesAtMostTheThumbnailSizeKeepingTheAspect)
{
    QList<QImage> sizes;
    // No bitmap of 256 is included, so the expected 256 by 256 result has to be scaled from
    // another size in the file.
    for (int side : {16, 32, 128, 512, 1024}) {
        QImage bitmap(side, side, QImage::Format_ARGB32);
        bitmap.fill(QColor(200, 60, 60));
        sizes.append(bitmap);
    }
    const QString icns = folder.writeFile(u"several.icns"_s, encodeIcns(sizes));
    struct Case
    {
        QString path;
        QSize decoded; // empty: nothing decoded
    };
    // The longer side shrinks to 256 and the other follows: 800 by 200 gives 200 * 256 / 800 = 64.
    // The strip works out at about 0.5 and must not round to nothing. Smaller pictures are not
    // enlarged.
    const QList<Case> cases{{picture(u"large.png"_s, {1024, 1024}), {256, 256}},
                            {picture(u"wide.png"_s, {800, 200}), {256, 64}},
                            {picture(u"small.png"_s, {64, 48}), {64, 48}},
                            // A strip far wider than high keeps one pixel of height.
                            {picture(u"strip.png"_s, {2000, 4}), {256, 1}},
                            {picture(u"photo.jpg"_s, {1200, 900}, "JPEG"), {256, 192}},
                            {icns, {256, 256}},
                            {folder.writeFile(u"broken.png"_s, "not an image"), {}},
                            {folder.filePath(u"absent.png"_s), {}}};
    for (const Case &c : cases) {
        const QImage thumbnail = LibraryThumbnailLoader::decodeThumbnail(c.path, 256);
        EXPECT_EQ(thumbnail.isNull(), c.decoded.isEmpty()) << c.path.toStdString();
        if (!c.decoded.isEmpty()) {
            EXPECT_EQ(thumbnail.size(), c.decoded) << c.path.toStdString();
        }
    }
}

TEST_F(LibraryThumbnailTest, KeepsWhatItDecodedAndDropsTheResultForAReceiverThatWent)
{
    picture(u"kept.png"_s, {300, 300});
    LibraryThumbnailLoader loader(folder.path());
    EXPECT_FALSE(loader.kept(u"kept.png"_s));

    bool delivered = false;
    auto receiver = std::make_unique<QObject>();
    loader.load(u"kept.png"_s, receiver.get(), [&delivered](const QImage &) { delivered = true; });
    // The receiver goes before the event loop runs again, so the decode is still wanted for the
    // loader's own store while its callback has nobody left to reach.
    receiver.reset();

    ASSERT_TRUE(QTest::qWaitFor([&loader] { return loader.kept(u"kept.png"_s).has_value(); }, 10000));
    // Gives a delivery that is still queued its chance to run; without this the next check could
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
    EXPECT_EQ(loader.kept(u"kept.png"_s)->size(), QSize(256, 256));

    // A missing file is not kept, so a later card asks again.
    QImage missing(1, 1, QImage::Format_ARGB32);
    // The image starts as a valid single pixel, so it turns null only when the callback delivers a
    // null image.
    QObject stays;
    loader.load(u"absent.png"_s, &stays, [&missing](const QImage &image) { missing = image; });
    ASSERT_TRUE(QTest::qWaitFor([&missing] { return missing.isNull(); }, 10000));
    EXPECT_FALSE(loader.kept(u"absent.png"_s));
}

class LibraryCardGridTest : public LibraryThumbnailTest
{
protected:
    LibraryCardGridTest()
    {
        grid->resize(900, 640);
        grid->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    ~LibraryCardGridTest() override
    {
        // The grid goes before the loader it decodes with.
        grid.reset();
    }

    // Only the entries are made, not their files. Every call draws new ids, so a test that
    // compares cards across refreshes must reuse one list.
    static QList<IconLibraryItem> items(int count)
    {
        QList<IconLibraryItem> result;
        for (int i = 0; i < count; ++i) {
            IconLibraryItem item;
            item.id = QUuid::createUuid();
            item.displayName = u"Icon %1"_s.arg(i);
            item.originalFileName = u"icon-%1.png"_s.arg(i);
            item.fileName = u"library-%1.png"_s.arg(i);
            item.importedAt = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 60);
            result.append(item);
        }
        return result;
    }

    // The declaration order matters: the initializer of the grid takes the address of the loader,
    // and its callback counts in wired, so both must exist first.
    LibraryThumbnailLoader loader{folder.path()};
    int wired = 0;
    std::unique_ptr<LibraryCardGrid> grid =
        std::make_unique<LibraryCardGrid>(&loader, [this](IconLibraryCard *) { ++wired; });
};

TEST_F(LibraryCardGridTest, BuildsOnlyTheCardsInViewAndFollowsTheScroll)
{
    const QList<IconLibraryItem> all = items(2000);
    grid->setItems(all);

    const LibraryGridGeometry geometry = grid->layoutGeometry();
    const int columns = geometry.columnCount();
    // An upper bound: besides the rows that fit whole, one row may be cut at the top and another
    // at the bottom. The 12 is the gap between rows.
    const int rowsInView = grid->viewport()->height() / (geometry.rowHeight + 12) + 2;
    QList<IconLibraryCard *> built = grid->builtCards();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_LE(built.size(), rowsInView * columns);
    EXPECT_EQ(built.first()->item(), all.first());
    EXPECT_EQ(wired, built.size());
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), geometry.contentHeight() - grid->viewport()->height());
    // Every card is as wide as its column, at the cell's place.
    EXPECT_EQ(built.at(1)->geometry(), geometry.cellRect(1));

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    built = grid->builtCards();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_EQ(built.last()->item(), all.last());
    // An entry that has scrolled out of view has no card, so the lookup returns null although the
    // item is still in the list.
    EXPECT_EQ(grid->cardFor(all.first().id), nullptr);
    EXPECT_LE(built.size(), rowsInView * columns);
    // Cell rectangles are in content coordinates while cards sit in the viewport, hence the shift
    // by the scroll position.
    const QRect lastCell = geometry.cellRect(int(all.size()) - 1).translated(0, -grid->verticalScrollBar()->value());
    EXPECT_EQ(built.last()->geometry(), lastCell);
}

TEST_F(LibraryCardGridTest, KeepsEachCardByItsEntryAcrossRefreshes)
{
    QList<IconLibraryItem> all = items(3);
    grid->setItems(all);
    IconLibraryCard *second = grid->cardFor(all.at(1).id);
    ASSERT_NE(second, nullptr);

    // One refresh combines a rename with a change of order. The middle card must survive with its
    // new name, and the count staying at 3 shows that no card was rebuilt.
    all[1] = all.at(1).renamed(u"Renamed"_s);
    std::swap(all[0], all[2]);
    grid->setItems(all);

    EXPECT_EQ(grid->cardFor(all.at(1).id), second);
    EXPECT_EQ(second->item().displayName, u"Renamed"_s);
    EXPECT_EQ(grid->builtCards().first()->item(), all.first());
    EXPECT_EQ(wired, 3);

    grid->setItems({all.at(0)});
    EXPECT_EQ(grid->builtCards().size(), 1);
    EXPECT_EQ(grid->cardFor(all.at(1).id), nullptr);

    grid->setSelectedAppName(u"Editor"_s);
    EXPECT_EQ(grid->builtCards().first()->selectedAppName(), u"Editor"_s);
}

TEST_F(LibraryCardGridTest, CardsInViewGetTheirThumbnailsFromWorkerThreads)
{
    QList<IconLibraryItem> all = items(3);
    picture(all.at(0).fileName, {512, 512});
    // The third item gets no file on purpose, so it has to end as missing instead of staying
    // pending.
    picture(all.at(1).fileName, {40, 40});
    grid->setItems(all);

    const QList<IconLibraryCard *> built = grid->builtCards();
    ASSERT_EQ(built.size(), 3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&built] {
            return std::all_of(built.cbegin(), built.cend(), [](const IconLibraryCard *card) {
                return card->thumbnail()->content() != LibraryThumbnailTile::Content::pending;
            });
        },
        10000));
    EXPECT_EQ(built.at(0)->thumbnail()->picture().size(), QSize(256, 256));
    EXPECT_EQ(built.at(1)->thumbnail()->picture().size(), QSize(40, 40));
    EXPECT_EQ(built.at(2)->thumbnail()->content(), LibraryThumbnailTile::Content::missing);

    // A card built again takes the kept thumbnail at once.
    grid->setItems({});
    // The pointers in built must not be used from here on, because emptying the grid drops its
    // cards.
    EXPECT_TRUE(grid->builtCards().isEmpty());
    grid->setItems(all);
    ASSERT_EQ(grid->builtCards().size(), 3);
    EXPECT_EQ(grid->builtCards().first()->thumbnail()->content(), LibraryThumbnailTile::Content::picture);
}

} // namespace
} // namespace sorvella

/*
 * Collects an app's icon from its bundle into the icon library and checks the pixels that come
 * back out. Each test builds bundles on disk, scans them, selects the scanned record and then
 * collects, because collecting works on the current selection. The first test compares size and
 * colour for a declared and a custom icon; the second follows palette images through decoding and
 * storing, down to single pixels. The library keeps filling within a test, so the later rounds
 * have to tell their own item from the earlier ones.
 */
#include "state/AppState.h"

#include "StateFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class CollectedIconSizeTest : public StateFixture
{
};

} // namespace

// The scan keeps a reduced bitmap for the list; what is collected is the
// bundle's icon at full size, from the same source: the custom icon when one
// is set, else the declared one.
TEST_F(CollectedIconSizeTest, CollectingKeepsTheIconAtFullSize)
{
    const QString declared = app(u"Applications/Declared.app"_s, u"id.declared"_s, Qt::magenta);
    const QString custom = app(u"Applications/Custom.app"_s, u"id.custom"_s, Qt::magenta);
    ASSERT_TRUE(workspace().setIcon(BundleFactory::solidBitmaps(Qt::cyan, {1024, 512, 256, 32}), custom));
    scan();

    // The colour shows which source was used and the width shows that it was read at full size:
    // magenta at 512 is the declared icon, cyan at 1024 the custom one.
    struct Case
    {
        QString path;
        QColor color;
        int width;
    };
    for (const Case &c : {Case{declared, Qt::magenta, 512}, Case{custom, Qt::cyan, 1024}}) {
        const std::optional<AppIconRecord> scanned = listed(c.path == declared ? u"id.declared"_s : u"id.custom"_s);
        ASSERT_TRUE(scanned);
        // Without this check, a library that merely stored the scan's reduced bitmap could pass
        // the width test below.
        ASSERT_LT(scanned->icon.largestBitmap().width(), c.width);
        state().select(*scanned);

        state().collectSelectedAppIconIntoLibrary();

        // In the second round the library already holds the magenta icon, so first() also requires
        // the newest item to lead the list.
        ASSERT_FALSE(state().libraryItems().isEmpty());
        const std::optional<IconImage> image = state().libraryImage(state().libraryItems().first());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->largestBitmap().width(), c.width) << c.path.toStdString();
        EXPECT_EQ(BundleFactory::centreColor(image->largestBitmap()), c.color) << c.path.toStdString();
    }
}

// Icons of palette PNGs, as older tools write them, decode with a colour table.
TEST_F(CollectedIconSizeTest, CollectingAPaletteIconKeepsItsColours)
{
    // One colour on a transparent edge, in the given format, as a PNG.
    const auto palettePng = [](QImage::Format format, int size, const QColor &colour) {
        QImage image(size, size, format);
        // Index 0 is fully transparent and index 1 the opaque colour, which is all that a one-bit
        // image can address.
        image.setColorTable({qRgba(0, 0, 0, 0), colour.rgb()});
        image.fill(1);
        // On a palette image setPixel takes an index, so this clears the top row and the left
        // column and leaves (1, 1) as the first coloured pixel.
        for (int i = 0; i < size; ++i) {
            image.setPixel(i, 0, 0);
            image.setPixel(0, i, 0);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        // If the PNG read back as true colour, the case would no longer exercise a colour table.
        EXPECT_EQ(QImage::fromData(png, "PNG").format(), format);
        return png;
    };
    const struct
    {
        const char *label;
        QImage::Format largest;
        QColor colour;
    } cases[] = {{"eight bits a pixel", QImage::Format_Indexed8, QColor(220, 30, 60)},
                 {"one bit a pixel", QImage::Format_Mono, QColor(20, 90, 230)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The format's number gives each case its own bundle and its own display name to look up
        // in the library.
        const QString identifier = u"id.palette."_s + QString::number(int(c.largest));
        const QString location = u"Applications/"_s + identifier + u".app"_s;
        app(location, identifier);
        temp.writeFile(location + u"/Contents/Resources/AppIcon.icns"_s,
                       BundleFactory::icnsOfChunks({{"ic09", palettePng(c.largest, 512, c.colour)},
                                                    {"ic07", palettePng(QImage::Format_Indexed8, 128, c.colour)}}));
        scan();
        state().select(*listed(identifier));

        state().collectSelectedAppIconIntoLibrary();

        ASSERT_EQ(state().successMessage(), u"已将 "_s + identifier + u" 的当前图标收藏到图标库。"_s);
        const QList<IconLibraryItem> items = state().libraryItems();
        const auto item = std::find_if(items.cbegin(), items.cend(),
                                       [&](const IconLibraryItem &each) { return each.displayName == identifier; });
        ASSERT_NE(item, items.cend());
        const QImage stored(store().libraryIconURL(item->fileName));
        ASSERT_EQ(stored.width(), 512);
        EXPECT_EQ(BundleFactory::centreColor(stored), c.colour);
        // One pixel on the edge and its diagonal neighbour inside: a lost or shifted colour table
        // would change at least one of them.
        EXPECT_EQ(qAlpha(stored.pixel(0, 0)), 0);
        EXPECT_EQ(stored.pixel(1, 1), c.colour.rgb());
    }
}

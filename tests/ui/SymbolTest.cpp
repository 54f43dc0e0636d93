/*
 * Checks the path from a symbol name to visible pixels: name to codepoint, codepoint to a glyph in
 * the embedded icon font, glyph to a path or pixmap. The names under test are the hand-kept list
 * below joined with those of the sidebar sections, so a symbol new to a screen has to be added to
 * that list to be covered. The last test renders those names on one sheet for viewing.
 */
#include "ui/kit/Symbol.h"

#include "model/SidebarSection.h"
#include "ui/WidgetPicture.h"

#include <QFile>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

// Every symbol name the screens draw, besides the sidebar sections' own.
const QStringList screenSymbolNames = {
    QStringLiteral("app.dashed"),
    QStringLiteral("archivebox"),
    QStringLiteral("arrow.clockwise"),
    QStringLiteral("arrow.clockwise.circle"),
    QStringLiteral("arrow.right"),
    QStringLiteral("arrow.up.forward"),
    QStringLiteral("checkmark"),
    QStringLiteral("checkmark.circle"),
    QStringLiteral("clock.arrow.circlepath"),
    QStringLiteral("ellipsis"),
    QStringLiteral("exclamationmark"),
    QStringLiteral("exclamationmark.triangle"),
    QStringLiteral("eye"),
    QStringLiteral("folder"),
    QStringLiteral("gearshape"),
    QStringLiteral("info.circle"),
    QStringLiteral("key"),
    QStringLiteral("lock"),
    QStringLiteral("lock.fill"),
    QStringLiteral("macwindow"),
    QStringLiteral("magnifyingglass"),
    QStringLiteral("pencil"),
    QStringLiteral("plus"),
    QStringLiteral("plus.square.on.square"),
    QStringLiteral("rectangle.stack"),
    QStringLiteral("rectangle.stack.badge.plus"),
    QStringLiteral("scope"),
    QStringLiteral("shippingbox"),
    QStringLiteral("square.and.arrow.up"),
    QStringLiteral("square.grid.2x2"),
    QStringLiteral("trash"),
    QStringLiteral("xmark"),
    QStringLiteral("xmark.circle.fill"),
};

// Sidebar names are fetched from the enum, so a new section is covered without a change here.
// Duplicates are removed because a name may be in both sources, and the sheet would then draw it
// twice.
QStringList usedSymbolNames()
{
    QStringList names = screenSymbolNames;
    for (SidebarSection section : allCases<SidebarSection>())
        names.append(symbolName(section));
    names.removeDuplicates();
    return names;
}

// Counts pixels more than half opaque, with alpha 129 or higher, so that a faint antialiased edge
// does not pass for a drawn glyph.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return count;
}

TEST(SymbolTest, FontIsBuiltIntoTheProgram)
{
    QFile font(Symbol::fontResourcePath());
    // Opened through QFile and loaded with QRawFont, so the check does not depend on which fonts
    // the system has installed.
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    const QRawFont raw(font.readAll(), 24);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), QStringLiteral("Material Icons"));
}

TEST(SymbolTest, EveryNameTheScreensUseHasAGlyph)
{
    for (const QString &name : usedSymbolNames()) {
        SCOPED_TRACE(name.toStdString());
        // Two separate checks, because a name can fail in two ways: no codepoint is assigned to
        // it, or one is assigned but the font lacks a glyph there.
        ASSERT_TRUE(Symbol::codepoint(name).has_value()) << "no glyph assigned";
        EXPECT_TRUE(Symbol::hasGlyph(name)) << "the font has no glyph at the assigned codepoint";
        const QImage image = Symbol::pixmap(name, 24, Qt::black).toImage();
        // The pixmap has 24 * 24 = 576 pixels. More than 12 inked ones is a low bar that thin
        // symbols pass and a blank picture does not.
        EXPECT_GT(inkedPixels(image), 12) << "draws nothing visible";
    }
}

// Looks from the opposite side: the mapping must contain the names in use, and a mapped name must
// have a glyph even if no screen draws it.
TEST(SymbolTest, EveryMappedNameHasAGlyphOfItsOwn)
{
    const QStringList names = Symbol::names();
    for (const QString &used : usedSymbolNames())
        EXPECT_TRUE(names.contains(used)) << used.toStdString();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Symbol::hasGlyph(name));
    }
}

TEST(SymbolTest, UnknownNameDrawsNothing)
{
    EXPECT_FALSE(Symbol::codepoint(QStringLiteral("no.such.symbol")).has_value());
    EXPECT_FALSE(Symbol::hasGlyph(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(Symbol::path(QStringLiteral("no.such.symbol"), 24).isEmpty());
    // Differs from the mapped "gearshape" just by its capital letter, so it must count as unknown.
    EXPECT_FALSE(Symbol::hasGlyph(QStringLiteral("Gearshape"))) << "names compare exactly";
}

TEST(SymbolTest, DrawsAtTheCallersSizeAndColour)
{
    const QColor colour = QColor::fromRgbF(0.05f, 0.58f, 0.53f);
    for (const qreal size : {12.0, 30.0}) {
        // The path has to lie in a box from (0, 0) to (size, size). At size 30 the glyph must also
        // be wider than 18, which catches one drawn at a fixed small size.
        const QRectF bounds = Symbol::path(QStringLiteral("square.grid.2x2"), size).boundingRect();
        EXPECT_GE(bounds.left(), 0.0);
        EXPECT_GE(bounds.top(), 0.0);
        EXPECT_LE(bounds.right(), size);
        EXPECT_LE(bounds.bottom(), size);
        EXPECT_GT(bounds.width(), size * 0.6) << "the glyph fills most of its box";
    }

    const QImage image = Symbol::pixmap(QStringLiteral("lock.fill"), 40, colour).toImage();
    EXPECT_EQ(image.size(), QSize(40, 40));
    // One point inside the lock's body must have the requested colour; the corner must stay fully
    // transparent, so that the symbol can be drawn over other content.
    EXPECT_TRUE(testing::sameColour(image.pixelColor(10, 30), colour)) << "the lock's body is solid";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    // The last argument is the pixel ratio: 40 at a ratio of 2 gives 80 image pixels a side.
    const QImage sharp = Symbol::pixmap(QStringLiteral("lock.fill"), 40, colour, 2.0).toImage();
    EXPECT_EQ(sharp.size(), QSize(80, 80));
}

TEST(SymbolTest, SheetOfAllSymbolsIsRendered)
{
    const QStringList names = usedSymbolNames();
    const int columns = 6;
    // Integer division rounded up, so that a last row that is not full still gets space: 38 names
    // give (38 + 5) / 6 = 7 rows.
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * 170, rows * 80, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int index = 0; index < names.size(); ++index) {
        // Cells fill from left to right, then downwards. Index 7 falls in column 1 of row 1, with
        // its corner at (170, 80).
        const QRectF cell((index % columns) * 170, (index / columns) * 80, 170, 80);
        // Within a cell 80 high the symbol takes 6 to 46 and the name 50 to 74, so the two do not
        // overlap.
        Symbol::paint(painter, QRectF(cell.left(), cell.top() + 6, cell.width(), 40), names[index], 36,
                      QColor::fromRgbF(0.05f, 0.58f, 0.53f));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(cell.left(), cell.top() + 50, cell.width(), 24), Qt::AlignCenter, names[index]);
    }
    // The painter would otherwise stay active on the image until the end of the test; it must be
    // finished before the picture is saved.
    painter.end();
    EXPECT_TRUE(testing::savePicture(sheet, QStringLiteral("symbols")));
}

} // namespace
} // namespace sorvella

/*
 * Renders icons for made-up application records and checks the pixels that come out, together with
 * the colours, initials and hash behind them. Most tests go through renderedBitmap, which builds a
 * record and a theme, draws one icon and returns its largest bitmap; colorAt then samples that
 * picture at fractions of the canvas, and whiteInk finds where the text landed. Comparisons allow
 * a small tolerance where rounding or antialiasing can shift a value, and are exact where two
 * drawings must be identical. The parameterised suite runs its checks once for each style in
 * allStyles, while the closing tests cover PNG files and drawing while Qt's thread pool is busy.
 */
#include "model/IconTheme.h"
#include "platform/FileError.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemeIconRendererError.h"
#include "support/BusyQtPool.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace Qt::StringLiterals;
using sorvella::testing::TemporaryFolder;
using sorvella::testing::finishesWhileQtPoolIsBusy;

namespace {

IconTheme themeWithStyle(ThemeVisualStyle style)
{
    IconTheme theme;
    theme.id = u"test"_s;
    theme.name = u"Test"_s;
    theme.style = style;
    return theme;
}

// The id joins the identifier and a path made from the name, so records that differ in either get
// different ids. An empty name is allowed; the tests use it to get a badge without text.
AppIconRecord appNamed(const QString &name, const QString &bundleIdentifier = u"com.example.App"_s)
{
    AppIconRecord app;
    app.name = name;
    app.bundleIdentifier = bundleIdentifier;
    app.id = bundleIdentifier + u"|/Applications/"_s + name + u".app"_s;
    return app;
}

// The canvas is given in pixels, so the default yields a bitmap of 1024 by 1024.
QImage renderedBitmap(const QString &name, ThemeVisualStyle style, qreal canvas = 1024)
{
    const IconImage icon = ThemeIconRenderer().renderIcon(appNamed(name), themeWithStyle(style), canvas);
    return icon.largestBitmap();
}

// Pixel at a point given as fractions of the canvas, measured from the top-left as Qt does.
QColor colorAt(const QImage &image, double fx, double fy)
{
    // The cast truncates, so fractions must stay below 1: 0.999 of 1024 is 1022.976 and reads
    // pixel 1022, whereas 1.0 would read 1024, one past the last column.
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

// Full opacity is required, and only a little rounding is forgiven. The glass highlight and rim
// are white at partial alpha, so they do not pass for text.
bool isWhite(QColor color)
{
    return color.alpha() == 255 && color.red() >= 250 && color.green() >= 250 && color.blue() >= 250;
}

// Smallest rectangle around the pixels that isWhite accepts. It starts as a null QRect and stays
// empty if there are none, which is how callers tell that no text was drawn.
QRect whiteInk(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isWhite(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Alpha is compared as well, so an expected colour given without alpha asks for an opaque pixel.
void expectColorNear(QColor actual, QColor expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), tolerance);
}

// Blends top at the given alpha onto an opaque bottom. White at 0.3 over red 13 gives 0.3 * 255 +
// 0.7 * 13 = 85.6, so 86.
QColor over(QColor top, double alpha, QColor bottom)
{
    return QColor(qRound(top.red() * alpha + bottom.red() * (1 - alpha)),
                  qRound(top.green() * alpha + bottom.green() * (1 - alpha)),
                  qRound(top.blue() * alpha + bottom.blue() * (1 - alpha)));
}

// A Glass Minimal badge without text, every element painted straight onto the canvas.
QImage glassBadgePaintedDirectly(int c)
{
    QImage image(c, c, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the comparison covers the corners that nothing
    // paints.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPainterPath badge;
    // Heights are measured from the bottom and turned round for Qt: c - (0.08 + 0.84) * c puts the
    // top edge at 0.08 of the canvas.
    badge.addRoundedRect(QRectF(0.08 * c, c - (0.08 + 0.84) * c, 0.84 * c, 0.84 * c), 0.205 * c, 0.205 * c);
    painter.fillPath(badge, ThemeIconRenderer::backgroundColor(themeWithStyle(ThemeVisualStyle::glassMinimal),
                                                               appNamed(QString())));
    QPainterPath highlight;
    // The band runs from 0.219 to 0.453 from the top. Its radius of 0.117 is half its height, so
    // both ends are half circles.
    highlight.addRoundedRect(QRectF(0.166 * c, c - (0.547 + 0.234) * c, 0.668 * c, 0.234 * c), 0.117 * c,
                             0.117 * c);
    painter.fillPath(highlight, QColor::fromRgbF(1, 1, 1, 0.3f));
    // The pen is centred on the badge's edge, so half of its 0.018 lies outside: the rim reaches
    // up from 0.08 to 0.071 of the canvas.
    painter.strokePath(badge, QPen(QColor::fromRgbF(1, 1, 1, 0.18f), 0.018 * c));
    return image;
}

// Feeds the parameterised suite and the loops over styles alike, so a style left out here is
// skipped by all of them.
const ThemeVisualStyle allStyles[] = {ThemeVisualStyle::glassMinimal, ThemeVisualStyle::blackMono,
                                      ThemeVisualStyle::colorRound};

} // namespace

TEST(ThemeIconRenderer, CanvasIsLabelledHalfItsSize)
{
    // The logical size is half the pixel size: the default canvas of 1024 pixels is labelled 512,
    // and one of 256 is labelled 128.
    const ThemeIconRenderer renderer;
    const IconImage standard = renderer.renderIcon(appNamed(u"Xcode"_s), themeWithStyle(ThemeVisualStyle::blackMono));
    EXPECT_EQ(standard.size(), QSizeF(512, 512));
    ASSERT_EQ(standard.bitmaps().size(), 1);
    EXPECT_EQ(standard.bitmaps().first().size(), QSize(1024, 1024));

    const IconImage preview = renderer.renderIcon(appNamed(u"Xcode"_s), themeWithStyle(ThemeVisualStyle::blackMono), 256);
    EXPECT_EQ(preview.size(), QSizeF(128, 128));
    EXPECT_EQ(preview.largestBitmap().size(), QSize(256, 256));
}

// Holds no state; it exists to hand each TEST_P its style through GetParam().
class ThemeIconRendererStyle : public ::testing::TestWithParam<ThemeVisualStyle>
{
};

TEST_P(ThemeIconRendererStyle, CornersAreTransparentAndTheBadgeHasTheStyleColour)
{
    const QImage image = renderedBitmap(QString(), GetParam());
    // The points at 0.1 and 0.9 lie within a square from 0.08 to 0.92 but beyond its rounded
    // corners, so they catch a badge drawn without a radius. The others lie outside that square.
    for (const auto &[fx, fy] : {std::pair{0.0, 0.0}, {0.999, 0.0}, {0.0, 0.999}, {0.999, 0.999}, {0.1, 0.1},
                                 {0.9, 0.9}, {0.04, 0.5}, {0.5, 0.96}})
        EXPECT_EQ(colorAt(image, fx, fy).alpha(), 0) << fx << "," << fy;

    // Uses the same name and default identifier as renderedBitmap, because the colorRound colour
    // is chosen by identifier.
    const QColor badge = ThemeIconRenderer::backgroundColor(themeWithStyle(GetParam()), appNamed(QString()));
    // Low in the badge, clear of the highlight, the rim and the text.
    expectColorNear(colorAt(image, 0.5, 0.88), badge);
    // Left of the highlight, which begins at 0.166, and inside the rim, whose inner edge is at
    // 0.089.
    expectColorNear(colorAt(image, 0.12, 0.5), badge);
}

TEST_P(ThemeIconRendererStyle, OnlyGlassMinimalHasHighlightAndRim)
{
    const ThemeVisualStyle style = GetParam();
    const QImage image = renderedBitmap(QString(), style);
    const QColor badge = ThemeIconRenderer::backgroundColor(themeWithStyle(style), appNamed(QString()));
    const QColor highlight = colorAt(image, 0.5, 0.3);     // inside the highlight band near the top
    const QColor outsideRim = colorAt(image, 0.5, 0.075);  // just outside the badge's top edge
    if (style == ThemeVisualStyle::glassMinimal) {
        expectColorNear(highlight, over(Qt::white, 0.3, badge));
        // White at alpha 0.18 over nothing: 0.18 * 255 = 45.9, so 46.
        expectColorNear(outsideRim, QColor(255, 255, 255, 46));
    } else {
        expectColorNear(highlight, badge);
        EXPECT_EQ(outsideRim.alpha(), 0);
    }
}

TEST_P(ThemeIconRendererStyle, InitialsAreWhiteAndCentredInTheTextBox)
{
    const QImage image = renderedBitmap(u"Xcode"_s, GetParam());
    const QRect ink = whiteInk(image);
    ASSERT_FALSE(ink.isEmpty());
    // Text box: x 0.127..0.873 of the width; 0.322..0.674 from the bottom, so 0.326..0.678 from the top.
    const QRectF box(0.127 * 1024, 0.326 * 1024, 0.746 * 1024, 0.352 * 1024);
    // In pixels the box runs from about 130 to 894 across and from about 334 to 694 down.
    EXPECT_TRUE(box.contains(QRectF(ink))) << ink.x() << " " << ink.y() << " " << ink.width() << " " << ink.height();
    EXPECT_NEAR(ink.center().x(), 512, 12);
    // A loose limit of about 61 pixels; InitialsAreWholeAndCentredInsideTheTextBox holds the
    // height to 4.
    EXPECT_NEAR(ink.center().y(), box.center().y(), 0.06 * 1024);
}

TEST_P(ThemeIconRendererStyle, AnEmptyNameDrawsOnlyTheBadge)
{
    EXPECT_TRUE(whiteInk(renderedBitmap(QString(), GetParam())).isEmpty());
}

// The TEST_P bodies run only for the values given here, so each becomes three tests.
INSTANTIATE_TEST_SUITE_P(AllStyles, ThemeIconRendererStyle, ::testing::ValuesIn(allStyles));

// Covers the two fixed colours; colorRound depends on the application and has its own test below.
TEST(ThemeIconRenderer, StyleColours)
{
    const AppIconRecord app = appNamed(u"Xcode"_s);
    expectColorNear(ThemeIconRenderer::backgroundColor(themeWithStyle(ThemeVisualStyle::glassMinimal), app),
                    QColor(13, 148, 135), 1);
    expectColorNear(ThemeIconRenderer::backgroundColor(themeWithStyle(ThemeVisualStyle::blackMono), app),
                    QColor(20, 20, 20), 1);
    for (const ThemeVisualStyle style : allStyles)
        EXPECT_EQ(ThemeIconRenderer::foregroundColor(themeWithStyle(style)), QColor(Qt::white));
}

TEST(ThemeIconRenderer, InitialsAreWholeAndCentredInsideTheTextBox)
{
    // Accents and the feet of Chinese characters must not be cut by the box's edges.
    const QRectF box(0.127 * 1024, 0.326 * 1024, 0.746 * 1024, 0.352 * 1024);
    // Mixes marks above and below the letter, Chinese characters, and one or two initials, so that
    // the ink presses towards both the top and the bottom of the box.
    for (const QString &name : {u"É"_s, u"Ģ"_s, u"微"_s, u"微信"_s, u"Åsa Öberg"_s, u"Xcode"_s}) {
        const QRect ink = whiteInk(renderedBitmap(name, ThemeVisualStyle::blackMono));
        ASSERT_FALSE(ink.isEmpty()) << name.toStdString();
        // Ink cut off by the box would touch its edge, so a gap of more than one pixel shows that
        // the letters are whole.
        EXPECT_GT(ink.top(), box.top() + 1) << name.toStdString();
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get its lower
        // edge.
        EXPECT_LT(ink.bottom() + 1, box.bottom() - 1) << name.toStdString();
        EXPECT_NEAR(QRectF(ink).center().y(), box.center().y(), 4) << name.toStdString();
    }
}

TEST(ThemeIconRenderer, OneCharacterIsDrawnLargerThanTwo)
{
    const QRect single = whiteInk(renderedBitmap(u"X"_s, ThemeVisualStyle::blackMono));
    // Gives the initials 'XX', so both pictures show the same letter and their heights can be
    // compared.
    const QRect pair = whiteInk(renderedBitmap(u"X X"_s, ThemeVisualStyle::blackMono));
    ASSERT_FALSE(single.isEmpty());
    ASSERT_FALSE(pair.isEmpty());
    // The expected ratio is about 1.20.
    EXPECT_NEAR(double(single.height()) / pair.height(), 0.352 / 0.293, 0.04);
    // A letter of the pair is about 1 / 1.20 = 0.83 as wide as the single one, so two of them span
    // about 1.66 widths.
    EXPECT_GT(pair.width(), single.width() * 1.5);
}

TEST(ThemeIconRenderer, ThreeCharacterInitialsUseTheSmallerSize)
{
    // 'ß x' gives 'SSX'; its capitals stand as tall as those of the pair 'SS', not of a single 'S'.
    const QRect three = whiteInk(renderedBitmap(u"ß x"_s, ThemeVisualStyle::blackMono));
    const QRect pair = whiteInk(renderedBitmap(u"s s"_s, ThemeVisualStyle::blackMono));
    const QRect single = whiteInk(renderedBitmap(u"S"_s, ThemeVisualStyle::blackMono));
    EXPECT_NEAR(three.height(), pair.height(), 3);
    // The gap of 20 pixels is wider than the 3 allowed above, so the height cannot match both
    // sizes.
    EXPECT_LT(three.height(), single.height() - 20);
}

TEST(ThemeIconRenderer, ChineseNamesAreDrawn)
{
    EXPECT_FALSE(whiteInk(renderedBitmap(u"微信"_s, ThemeVisualStyle::colorRound)).isEmpty());
}

TEST(ThemeIconRenderer, InitialsRules)
{
    // Two or more words give the first character of each of the first two; otherwise the first two
    // characters of the name are taken, punctuation included. A hyphen parts words as a space
    // does, but a tab or a no-break space does not, so 'a\tb' gives 'A\t'. A character is what a
    // reader sees as one: a letter with its combining accent, or an emoji with its skin tone,
    // counts once. Capitalising can lengthen the result, as 'ß' becomes 'SS'.
    const struct {
        const char16_t *name;
        const char16_t *initials;
    } cases[] = {
        {u"Google Chrome", u"GC"},
        {u"Visual Studio Code", u"VS"},
        {u"Xcode", u"XC"},
        {u"iTerm", u"IT"},
        {u"Final Cut Pro", u"FC"},
        {u"微信", u"微信"},
        {u".NET", u".N"},
        {u"_tool", u"_T"},
        {u"ß x", u"SSX"},
        {u"...", u".."},
        {u"", u""},
        {u"X", u"X"},
        {u"github-desktop_app", u"GD"},
        {u"a\tb", u"A\t"},
        {u"a\u00A0b", u"A\u00A0"},
        {u"e\u0301x", u"E\u0301X"},
        {u"\U0001F44D\U0001F3FD ok", u"\U0001F44D\U0001F3FDO"},
        {u"  spaced   out  ", u"SO"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(ThemeIconRenderer::initials(name), QString::fromUtf16(c.initials)) << name.toStdString();
    }
}

TEST(ThemeIconRenderer, ColorRoundColourIsTheSameInEveryRun)
{
    // FNV-1a 64 reference values: the hash is fixed, not seeded per process.
    EXPECT_EQ(ThemeIconRenderer::stableHash(QString()), 0xcbf29ce484222325ULL);
    EXPECT_EQ(ThemeIconRenderer::stableHash(u"a"_s), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(ThemeIconRenderer::stableHash(u"foobar"_s), 0x85944171f73967e8ULL);

    const IconTheme theme = themeWithStyle(ThemeVisualStyle::colorRound);
    const QColor palette[] = {QColor(255, 149, 0), QColor(0, 122, 255), QColor(175, 82, 222), QColor(255, 45, 85),
                              QColor(52, 199, 89)};
    QSet<QRgb> used;
    for (const QString &identifier : IconTheme::popularBundleIDs()) {
        const AppIconRecord app = appNamed(u"Name"_s, identifier);
        const QColor color = ThemeIconRenderer::backgroundColor(theme, app);
        // The index is the hash modulo 5, so the order of the palette is part of the rule:
        // swapping two entries would recolour icons.
        EXPECT_EQ(color, palette[ThemeIconRenderer::stableHash(identifier) % 5]);
        used.insert(color.rgb());
    }
    // A hash that gave the same value for every identifier would pass the check above, but leave a
    // single colour here.
    EXPECT_GT(used.size(), 2);

    const ThemeIconRenderer renderer;
    const AppIconRecord chrome = appNamed(u"Google Chrome"_s, u"com.google.Chrome"_s);
    const QImage first = renderer.renderIcon(chrome, theme).largestBitmap();
    const QImage second = renderer.renderIcon(chrome, theme).largestBitmap();
    EXPECT_EQ(colorAt(first, 0.5, 0.88), colorAt(second, 0.5, 0.88));
    EXPECT_EQ(first, second);
}

TEST(ThemeIconRenderer, WritesPngThatReadsBack)
{
    TemporaryFolder folder;
    // The file already has content, so this covers overwriting too.
    const QString path = folder.writeFile(u"icon.png"_s, "old");
    const ThemeIconRenderer renderer;
    const IconImage icon = renderer.renderIcon(appNamed(u"Slack"_s), themeWithStyle(ThemeVisualStyle::glassMinimal));
    renderer.writePNG(icon, path);

    QImage read(path, "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(1024, 1024));
    // QImage's == also compares the pixel format, and the PNG may be read into another one, so it
    // is converted first.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32_Premultiplied), icon.largestBitmap());
    EXPECT_TRUE(folder.readFile(u"icon.png"_s).startsWith("\x89PNG"));
}

TEST(ThemeIconRenderer, WritingIntoAMissingFolderFailsWithTheFileError)
{
    TemporaryFolder folder;
    const QString path = folder.path() + u"/missing/icon.png"_s;
    const ThemeIconRenderer renderer;
    const IconImage icon = renderer.renderIcon(appNamed(u"Slack"_s), themeWithStyle(ThemeVisualStyle::blackMono));
    EXPECT_THROW(renderer.writePNG(icon, path), FileError);
    // The failed write must not have created the folder on its way.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + u"/missing"_s));
}

TEST(ThemeIconRenderer, AnImageWithoutBitmapCannotBeEncoded)
{
    TemporaryFolder folder;
    const QString path = folder.path() + u"/icon.png"_s;
    try {
        ThemeIconRenderer().writePNG(IconImage(QSizeF(512, 512), {}), path);
        // FAIL returns from the test, so the check for a leftover file is reached only after the
        // expected error.
        FAIL() << "expected cannotEncode";
    } catch (const ThemeIconRendererError &error) {
        EXPECT_EQ(error.code(), ThemeIconRendererError::Code::cannotEncode);
        EXPECT_EQ(error.description(), u"无法生成主题图标文件。"_s);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The translucent highlight and rim are not painted straight onto the canvas
// (Qt would split their fills across its pool), yet give the same pixels.
TEST(ThemeIconRenderer, GlassIsDrawnPixelForPixelAsPaintingItDirectly)
{
    // Sizes such as 37 put edges between pixels (0.08 * 37 = 2.96), where a difference in
    // antialiasing would show.
    for (const int canvas : {1024, 256, 1000, 300, 56, 50, 37}) {
        const QImage drawn = renderedBitmap(QString(), ThemeVisualStyle::glassMinimal, canvas);
        EXPECT_TRUE(drawn == glassBadgePaintedDirectly(canvas)) << canvas;
    }
}

// Theme runs draw on the program's own workers; Qt's pool is left to the window.
TEST(ThemeIconRenderer, DrawingLeavesQtsPoolAlone)
{
    for (const ThemeVisualStyle style : allStyles) {
        for (const qreal canvas : {1024.0, 256.0}) {
            QImage drawn;
            EXPECT_TRUE(finishesWhileQtPoolIsBusy([&] { drawn = renderedBitmap(u"Google Chrome"_s, style, canvas); }))
                << int(style) << " " << canvas;
            // Makes sure the busy run drew its text and did not just finish early.
            EXPECT_FALSE(whiteInk(drawn).isEmpty()) << int(style) << " " << canvas;
        }
    }
}

/*
 * Checks the theme swatches and both theme cards by their geometry, their texts and the pixels
 * they draw. Most widgets are placed on a Backdrop of a given width and page colour, whose picture
 * is sampled at chosen points and compared with the design colours, blended by hand where a layer
 * is translucent. Clicks on the large card are observed through callbacks that raise counters in a
 * Clicks object, which must outlive the card.
 */
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SmallThemeCard.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/ThemeCard.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/WidgetPicture.h"

#include "model/IconTheme.h"

#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace sorvella {
namespace {

using testing::Backdrop;
using testing::sameColour;

// Channels run from 0 to 1, not 0 to 255.
QColor srgb(float red, float green, float blue)
{
    return QColor::fromRgbF(red, green, blue);
}

// Holds one colour per column; both rows of swatches repeat the same four.
struct PaletteCase
{
    const char *seed;
    QList<QColor> colours;
};

class ThemeSwatchesTest : public ::testing::TestWithParam<PaletteCase>
{
};

// The palette for a seed that has none of its own, including the empty one. Glass Minimal uses it
// as well.
const QList<QColor> defaultPalette{DesignToken::primary(), srgb(0.33f, 0.86f, 0.82f), StandardColor::white(),
                                   srgb(0.70f, 0.91f, 0.88f)};

TEST_P(ThemeSwatchesTest, BothRowsShowThePaletteLeftToRight)
{
    const PaletteCase &entry = GetParam();
    const QString seed = QString::fromUtf8(entry.seed);
    auto *swatches = new ThemeSwatches(seed);
    swatches->setFixedSize(96, 96);
    Backdrop stage(swatches, 96, DesignToken::panel(), 0);
    // The picture's name is made from the seed, with "empty" standing in so that the blank seed
    // still gets a telling name.
    const QImage picture = stage.picture(QStringLiteral("swatches-") + (seed.isEmpty() ? QStringLiteral("empty") : seed));
    for (int row = 0; row < ThemeSwatches::rows; ++row) {
        for (int column = 0; column < ThemeSwatches::columns; ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            // The colour function and the drawn pixel are checked separately: the first covers the
            // choice of palette, the second that the cell is painted where cellRect says.
            EXPECT_EQ(ThemeSwatches::color(seed, row, column), entry.colours[column]);
            const QPoint centre = ThemeSwatches::cellRect(QRectF(0, 0, 96, 96), row, column).center().toPoint();
            EXPECT_TRUE(sameColour(picture.pixelColor(centre), entry.colours[column]));
        }
    }
    // The backing: the light accent at 0.7 over the page, in the padding.
    EXPECT_TRUE(sameColour(picture.pixelColor(48, 4), testing::blend(DesignToken::primaryWeak(), 0.7, DesignToken::panel())));
    // The corner pixel lies outside the rounded backing, so the page colour must show through. The
    // tolerance of 2 leaves room for edge smoothing.
    EXPECT_TRUE(sameColour(picture.pixelColor(0, 0), DesignToken::panel(), 2)) << "rounded backing";
}

// "Black-Mono" expects the default palette, so the seed is matched with regard to case. The
// package-like id and the empty seed check the same fallback.
INSTANTIATE_TEST_SUITE_P(
    Seeds, ThemeSwatchesTest,
    ::testing::Values(
        PaletteCase{"black-mono", {StandardColor::black(), StandardColor::gray(), srgb(0.15f, 0.15f, 0.15f), srgb(0.82f, 0.82f, 0.82f)}},
        PaletteCase{"color-round", {DesignToken::primary(), StandardColor::orange(), StandardColor::blue(), StandardColor::purple()}},
        PaletteCase{"glass-minimal", defaultPalette}, PaletteCase{"", defaultPalette}, PaletteCase{"Black-Mono", defaultPalette},
        PaletteCase{"com.example.theme", defaultPalette}),
    [](const ::testing::TestParamInfo<PaletteCase> &info) {
        // GoogleTest requires parameter names to be non-empty, unique and free of hyphens and
        // dots. "black-mono" becomes blackmono and "Black-Mono" becomes BlackMono, which still
        // differ, and the empty seed is called "empty".
        std::string name;
        for (const char *c = info.param.seed; *c; ++c) {
            // std::isalnum is undefined for negative values other than EOF, which a plain char may
            // hold, hence the cast.
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name.empty() ? std::string("empty") : name;
    });

TEST(ThemeSwatchesCellTest, CellsShareTheFrameWithSixPointGaps)
{
    // With a padding of 10 and gaps of 6, four columns share 64 - 20 - 18 = 26, so each is 6.5
    // wide, and two rows share 48 - 20 - 6 = 22, so each is 11 high. The last cell then ends at 64
    // - 10 = 54 and 48 - 10 = 38.
    const QRectF frame(0, 0, 64, 48);
    const QRectF first = ThemeSwatches::cellRect(frame, 0, 0);
    const QRectF second = ThemeSwatches::cellRect(frame, 0, 1);
    const QRectF below = ThemeSwatches::cellRect(frame, 1, 0);
    EXPECT_EQ(first.topLeft(), QPointF(10, 10));
    EXPECT_DOUBLE_EQ(second.left() - first.right(), 6.0);
    EXPECT_DOUBLE_EQ(below.top() - first.bottom(), 6.0);
    EXPECT_DOUBLE_EQ(ThemeSwatches::cellRect(frame, 1, 3).right(), 54.0);
    EXPECT_DOUBLE_EQ(ThemeSwatches::cellRect(frame, 1, 3).bottom(), 38.0);
}

// Makes a theme that looks like an imported package. The numbered identifiers are distinct, so the
// set holds exactly the requested count; 4 gives app0 to app3. The source directory is only a
// path, and nothing is created on disk.
IconTheme packageTheme(const QString &id, int supported)
{
    IconTheme theme;
    theme.id = id;
    theme.name = QStringLiteral("Example Theme");
    theme.subtitle = QStringLiteral("示例主题包，包含几个常用应用的图标。");
    for (int index = 0; index < supported; ++index)
        theme.supportedBundleIDs.insert(QStringLiteral("com.example.app%1").arg(index));
    theme.sourceDirectory = QStringLiteral("/tmp/themes/") + id + QStringLiteral(".icontheme");
    return theme;
}

TEST(SmallThemeCardTest, ShowsNameAndCoverage)
{
    const IconTheme theme = IconTheme::samples().value(1);
    auto *card = new SmallThemeCard(theme);
    Backdrop stage(card, 180, DesignToken::detail(), 0);
    stage.picture(QStringLiteral("small-theme-card"));
    EXPECT_EQ(card->findChild<ElidedLabel *>(QStringLiteral("coverageCaption"))->text(),
              QStringLiteral("覆盖 ") + QString::number(theme.supportedCount()) + QStringLiteral(" 个"));
    auto *swatches = card->findChild<ThemeSwatches *>(QStringLiteral("themeSwatches"));
    // A margin of 8 on each side leaves 180 - 16 = 164 for the swatches, which are 48 high.
    EXPECT_EQ(swatches->geometry(), QRect(8, 8, 180 - 16, 48));
    EXPECT_EQ(swatches->seed(), theme.id);
    EXPECT_EQ(card->width(), 180);
}

TEST(SmallThemeCardTest, ThemeWithoutApplicationsCoversZero)
{
    // The caption function is static, so zero coverage can be checked without building a card.
    EXPECT_EQ(SmallThemeCard::coverageCaption(packageTheme(QStringLiteral("empty"), 0)), QStringLiteral("覆盖 0 个"));
}

TEST(SmallThemeCardTest, LongNameIsCutToOneLine)
{
    IconTheme theme = packageTheme(QStringLiteral("long"), 3);
    theme.name = QStringLiteral("一个名字非常非常长的主题包，长到放不下");
    auto *card = new SmallThemeCard(theme);
    Backdrop stage(card, 120, DesignToken::detail(), 0);
    stage.picture(QStringLiteral("small-theme-card-long-name"));
    auto *name = card->findChild<ElidedLabel *>(QStringLiteral("themeName"));
    // Both checks are needed: a short name would also take one line, and a name cut after two
    // lines would also count as elided.
    EXPECT_EQ(name->visibleLines().size(), 1);
    EXPECT_TRUE(name->isElided());
}

// One counter for each callback of the card. The third is called exported because export is a C++
// keyword.
struct Clicks
{
    int select = 0;
    int apply = 0;
    int exported = 0;
};

// The three callbacks hold a reference to clicks, so the caller has to declare it before the card
// and keep it alive as long as the card can be clicked.
ThemeCard *makeCard(const IconTheme &theme, int matched, int real, bool selected, Clicks &clicks)
{
    return new ThemeCard(
        theme, matched, real, selected, [&clicks] { ++clicks.select; }, [&clicks] { ++clicks.apply; },
        [&clicks] { ++clicks.exported; });
}

// Reads the shown texts in the order matched, real, missing, so the tests check what the user sees
// and not a stored number.
QStringList counts(const ThemeCard *card)
{
    return {card->findChild<ElidedLabel *>(QStringLiteral("matchedCount"))->text(),
            card->findChild<ElidedLabel *>(QStringLiteral("realAssetCount"))->text(),
            card->findChild<ElidedLabel *>(QStringLiteral("missingAssetCount"))->text()};
}

TEST(ThemeCardTest, CountsShowMatchedRealAndNeverNegativeMissing)
{
    // Missing is matched less real, with zero as the floor: 12 - 9 gives 3, while 3 - 5 would be
    // -2 and is shown as 0.
    Clicks clicks;
    // These cards never go on a Backdrop, so the test owns them itself.
    std::unique_ptr<ThemeCard> card(makeCard(IconTheme::samples().value(0), 12, 9, false, clicks));
    EXPECT_EQ(counts(card.get()), (QStringList{QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("3")}));
    std::unique_ptr<ThemeCard> over(makeCard(IconTheme::samples().value(0), 3, 5, false, clicks));
    EXPECT_EQ(counts(over.get()), (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("0")}));
}

TEST(ThemeCardTest, ButtonsCallTheirOwnActionAndTheRestSelects)
{
    Clicks clicks;
    ThemeCard *card = makeCard(packageTheme(QStringLiteral("com.example.theme"), 4), 4, 2, false, clicks);
    Backdrop stage(card, 420, DesignToken::panel(), 0);
    // Shown before any click, so the card has been laid out when the button geometry is used to
    // work out a click position.
    stage.host()->show();
    auto *exportButton = card->findChild<StyledButton *>(QStringLiteral("exportButton"));
    auto *applyButton = card->findChild<StyledButton *>(QStringLiteral("applyButton"));
    ASSERT_TRUE(exportButton && applyButton);
    EXPECT_EQ(applyButton->text(), QStringLiteral("应用主题"));
    EXPECT_EQ(exportButton->text(), QStringLiteral("导出"));
    EXPECT_EQ(applyButton->buttonStyle(), PrimaryButtonStyle());
    EXPECT_EQ(exportButton->buttonStyle(), SecondaryButtonStyle());

    // A click on a button must not travel on to the card behind it, so the select counter has to
    // stay at zero here and after the apply click.
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(clicks.exported, 1);
    EXPECT_EQ(clicks.select, 0);
    QTest::mouseClick(applyButton, Qt::LeftButton);
    EXPECT_EQ(clicks.apply, 1);
    EXPECT_EQ(clicks.select, 0);

    // Labels cover much of the card, so a click on one has to reach the card and count as a
    // selection.
    QTest::mouseClick(card->findChild<ElidedLabel *>(QStringLiteral("themeSubtitle")), Qt::LeftButton);
    EXPECT_EQ(clicks.select, 1);
    QTest::mouseClick(card->findChild<ElidedLabel *>(QStringLiteral("matchedCount")), Qt::LeftButton);
    EXPECT_EQ(clicks.select, 2);
    // A spot level with the export button but 40 pixels beyond its right edge: the free space in
    // the button row also selects.
    const QPoint rightOfButtons(exportButton->geometry().right() + 40, exportButton->geometry().center().y());
    QTest::mouseClick(card, Qt::LeftButton, {}, rightOfButtons);
    EXPECT_EQ(clicks.select, 3);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(2, 2)); // the padding
    EXPECT_EQ(clicks.select, 4);
    EXPECT_EQ(clicks.apply, 1);
    EXPECT_EQ(clicks.exported, 1);
    EXPECT_FALSE(card->isSelected()) << "the card keeps no selection of its own";
}

TEST(ThemeCardTest, SelectionChangesOnlyFillAndBorder)
{
    Clicks clicks;
    // The two cards differ only in the selected flag, so any difference in size or colour comes
    // from the selection.
    ThemeCard *plain = makeCard(IconTheme::samples().value(2), 20, 20, false, clicks);
    ThemeCard *selected = makeCard(IconTheme::samples().value(2), 20, 20, true, clicks);
    Backdrop plainStage(plain, 380, DesignToken::panel(), 0);
    Backdrop selectedStage(selected, 380, DesignToken::panel(), 0);
    const QImage plainPicture = plainStage.picture(QStringLiteral("theme-card-plain"));
    const QImage selectedPicture = selectedStage.picture(QStringLiteral("theme-card-selected"));

    EXPECT_EQ(plain->size(), selected->size());
    EXPECT_EQ(plain->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(selected->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    // Six pixels in is the middle of the 12-pixel margin, so neither the border nor the content
    // affects the sample.
    const QPoint padding(6, plain->height() / 2);
    EXPECT_TRUE(sameColour(plainPicture.pixelColor(padding), DesignToken::panel()));
    EXPECT_TRUE(sameColour(selectedPicture.pixelColor(padding),
                           testing::blend(DesignToken::primaryWeak(), 0.72, DesignToken::panel())));
    // The top row of pixels half way across, well away from the rounded corners, so it holds
    // nothing but the border.
    const QPoint edge(plain->width() / 2, 0);
    EXPECT_TRUE(sameColour(plainPicture.pixelColor(edge), DesignToken::line()));
    QColor selectedBorder = DesignToken::primary();
    // The expected colour is built up in drawing order: the accent fill at 0.72 over the page,
    // then the border at 0.65 over that result. Blending the border straight onto the page would
    // give another colour.
    EXPECT_TRUE(sameColour(selectedPicture.pixelColor(edge),
                           testing::blend(selectedBorder, 0.65, testing::blend(DesignToken::primaryWeak(), 0.72, DesignToken::panel())),
                           3));
    // Ten-point corners: the corner pixel stays the page colour, a pixel ten in is card.
    EXPECT_TRUE(sameColour(selectedPicture.pixelColor(0, 0), DesignToken::panel(), 2));
    EXPECT_TRUE(sameColour(selectedPicture.pixelColor(1, 2), DesignToken::panel(), 2));
    // Right of the ten-point corner and above the content, which starts at 12, so only the fill is
    // sampled.
    EXPECT_TRUE(sameColour(selectedPicture.pixelColor(12, 5),
                           testing::blend(DesignToken::primaryWeak(), 0.72, DesignToken::panel())));
}

TEST(ThemeCardTest, SwatchesAreSixtyFourSquareAndSubtitleTakesAtMostTwoLines)
{
    Clicks clicks;
    IconTheme theme = packageTheme(QStringLiteral("color-round"), 2);
    // Long enough to overflow two lines at this card width, so both the line limit and the
    // ellipsis come into play.
    theme.subtitle = QStringLiteral("这是一个很长的副标题，用来说明主题包的来源、适用的应用以及图标的风格，它会被截断在第二行的末尾而不会继续换行");
    ThemeCard *card = makeCard(theme, 2, 1, false, clicks);
    Backdrop stage(card, 300, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("theme-card-long-subtitle"));
    auto *swatches = card->findChild<ThemeSwatches *>(QStringLiteral("themeSwatches"));
    EXPECT_EQ(swatches->geometry(), QRect(12, 12, 64, 64));
    EXPECT_EQ(swatches->seed(), QStringLiteral("color-round")) << "a package under a built-in id shows its swatches";
    auto *subtitle = card->findChild<ElidedLabel *>(QStringLiteral("themeSubtitle"));
    EXPECT_EQ(subtitle->visibleLines().size(), 2);
    EXPECT_TRUE(subtitle->isElided());
    // A label can report two lines and still be squeezed by the layout, so its height is compared
    // with what its width calls for.
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width())) << "both lines have room";
    // The text column starts after the left margin, the swatches and a gap: 12 + 64 + 10 = 86.
    EXPECT_EQ(subtitle->geometry().left(), 12 + 64 + 10);
}

} // namespace
} // namespace sorvella

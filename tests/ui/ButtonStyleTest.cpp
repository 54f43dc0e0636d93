/*
 * Checks the button styles first as plain values against the design tokens, then through the sizes
 * and rendered pixels of a StyledButton. The rendering tests host the button in a ButtonOnRow,
 * which puts it on a backdrop of known colour and crops the picture to the button. A QImage is a
 * snapshot, so a test that changes the button's state takes a new picture before it compares. The
 * last two tests leave style aside and count clicks with a signal spy.
 */
#include "ui/kit/ButtonStyle.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/StyledButton.h"
#include "ui/WidgetPicture.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using testing::Backdrop;
using testing::blend;
using testing::sameColour;

// A button on a row that leaves it its natural size.
struct ButtonOnRow
{
    // The backdrop colour matters where a translucent layer is measured: such a test passes its
    // own colour so that the expected blend can be worked out.
    explicit ButtonOnRow(StyledButton *button, const QColor &backdrop = DesignToken::background())
        : row(testing::atLeadingEdge(button))
        , button(button)
    {
        // The stage takes the row, so it is built in the body, once the initialisers have set the
        // pointer.
        stage = std::make_unique<Backdrop>(row, 300, backdrop, 10);
    }

    // Cropping makes (0, 0) the button's own top left corner, so the tests can use pixel positions
    // without knowing where the row placed it.
    QImage picture(const QString &name) const { return stage->picture(name).copy(stage->rectOf(button)); }

    QWidget *row;
    StyledButton *button;
    // Holding the stage by unique_ptr makes the struct non-copyable, so two copies can't share one
    // stage.
    std::unique_ptr<Backdrop> stage;
};

TEST(ButtonStyleTest, StylesCarryTheirMeasuresAndColours)
{
    const PrimaryButtonStyle primary;
    EXPECT_EQ(primary.labelFont->pixelSize(), 13);
    EXPECT_EQ(primary.labelFont->weight(), QFont::Bold);
    EXPECT_EQ(*primary.labelColor, QColor(Qt::white));
    EXPECT_EQ(primary.minimumHeight, 36);
    EXPECT_EQ(primary.horizontalPadding, 12);
    EXPECT_EQ(primary.fill, DesignToken::primary());
    // The tolerance tells 16-bit channels from 8-bit ones: 0.46 rounded to 117/255 gives 0.4588,
    // which is off by 0.0012 and fails.
    EXPECT_NEAR(primary.pressedFill.redF(), 0.05, 1e-4);
    EXPECT_NEAR(primary.pressedFill.greenF(), 0.46, 1e-4);
    EXPECT_NEAR(primary.pressedFill.blueF(), 0.42, 1e-4);
    EXPECT_FALSE(primary.borderColor.has_value());
    EXPECT_EQ(primary.pressedOpacity, 0.9);

    const SecondaryButtonStyle secondary;
    EXPECT_EQ(*secondary.labelColor, DesignToken::text());
    EXPECT_EQ(secondary.minimumHeight, 34);
    EXPECT_EQ(secondary.fill, DesignToken::panel());
    EXPECT_EQ(secondary.pressedFill, DesignToken::primaryWeak());
    EXPECT_EQ(*secondary.borderColor, DesignToken::line());
    EXPECT_TRUE(secondary.dashPattern.isEmpty());
    EXPECT_EQ(secondary.pressedOpacity, 1.0);

    const DashedButtonStyle dashed;
    EXPECT_EQ(*dashed.labelColor, DesignToken::primaryText());
    EXPECT_EQ(dashed.minimumHeight, 36);
    EXPECT_EQ(dashed.fill, DesignToken::panelAlt());
    EXPECT_EQ(dashed.dashPattern, (QList<qreal>{5.0, 3.0}));
    // rgb() reports an opaque colour, which drops the alpha. The channels are therefore compared
    // here and the opacity by itself on the next line.
    EXPECT_EQ(dashed.borderColor->rgb(), DesignToken::primary().rgb());
    EXPECT_NEAR(dashed.borderColor->alphaF(), 0.4, 1e-3);

    const IconButtonStyle icon;
    EXPECT_EQ(*icon.fixedSize, QSize(34, 34));
    EXPECT_FALSE(icon.labelFont.has_value());
    EXPECT_FALSE(icon.labelColor.has_value());
    EXPECT_EQ(icon.horizontalPadding, 0);
    EXPECT_EQ(icon.fill, DesignToken::panelAlt());
    EXPECT_EQ(*icon.borderColor, DesignToken::line());

    // Two separate instances must compare equal by value.
    EXPECT_EQ(PrimaryButtonStyle(), PrimaryButtonStyle()) << "stateless values";
}

TEST(ButtonStyleTest, TextButtonIsItsLabelPlusPaddingWide)
{
    struct Case
    {
        // Held as the common ButtonStyle, so that one loop can run through different styles.
        ButtonStyle style;
        int minimumHeight;
    };
    for (const Case &entry : {Case{PrimaryButtonStyle(), 36}, Case{SecondaryButtonStyle(), 34}, Case{DashedButtonStyle(), 36}}) {
        // The single characters show that no minimum width pads a short label; the long one shows
        // that the width keeps following the text.
        for (const QString &label : {QStringLiteral("导"), QStringLiteral("W"), QStringLiteral("应用到全部已安装的应用")}) {
            SCOPED_TRACE(label.toStdString());
            ButtonOnRow row(new StyledButton(entry.style, label));
            // The advance is fractional but a widget is whole pixels wide, so it is rounded up: an
            // advance of 10.2 gives 11, and 11 + 24 makes a button of 35. The 24 is the padding of
            // 12 on both sides.
            const int labelWidth = qCeil(QFontMetricsF(*entry.style.labelFont).horizontalAdvance(label));
            EXPECT_EQ(row.button->width(), labelWidth + 24);
            EXPECT_GE(row.button->height(), entry.minimumHeight);
            EXPECT_EQ(row.button->height(), entry.minimumHeight) << "a 13-point line is lower than the minimum";
        }
    }
}

TEST(ButtonStyleTest, SymbolBeforeTextWidensTheLabel)
{
    ButtonOnRow plain(new StyledButton(PrimaryButtonStyle(), QStringLiteral("选择图标")));
    auto *withSymbol = new StyledButton(PrimaryButtonStyle(), QStringLiteral("选择图标"));
    // Set before the button goes on its row, so the first layout already has to make room for the
    // symbol.
    withSymbol->setSymbolName(QStringLiteral("plus"));
    ButtonOnRow symbol(withSymbol);
    // Style and text are the same on both buttons, so font and padding cancel out and the
    // difference of 19 is the symbol's share alone.
    EXPECT_EQ(symbol.button->width(), plain.button->width() + 13 + 6);
    symbol.picture(QStringLiteral("button-primary-symbol"));
}

TEST(ButtonStyleTest, PrimaryPressedIsDarkerTealAtNineTenthsOpacity)
{
    const QColor backdrop = DesignToken::panel();
    ButtonOnRow row(new StyledButton(PrimaryButtonStyle(), QStringLiteral("应用主题")), backdrop);
    const QSize restSize = row.button->size();
    const QImage rest = row.picture(QStringLiteral("button-primary-rest"));
    const QPoint inside(4, rest.height() / 2); // in the padding, clear of corners and label
    EXPECT_TRUE(sameColour(rest.pixelColor(inside), DesignToken::primary()));

    // setDown shows the pressed look without a mouse event and without emitting clicked.
    row.button->setDown(true);
    const QImage pressed = row.picture(QStringLiteral("button-primary-pressed"));
    // The panel backdrop is white, so red comes to 0.05 * 0.9 + 1.0 * 0.1 = 0.145, about 37 of
    // 255. An unfaded fill would give about 13.
    EXPECT_TRUE(sameColour(pressed.pixelColor(inside), blend(PrimaryButtonStyle().pressedFill, 0.9, backdrop), 2));
    EXPECT_EQ(row.button->size(), restSize);

    // The label is part of the faded layer: its brightest pixel is white at 0.9 over the page.
    int brightest = 0;
    for (int y = 0; y < pressed.height(); ++y) {
        for (int x = 0; x < pressed.width(); ++x)
            brightest = qMax(brightest, pressed.pixelColor(x, y).red());
    }
    EXPECT_NEAR(brightest, 255, 2) << "white label over a white page stays white";

    // A third picture proves that the pressed look doesn't linger after release.
    row.button->setDown(false);
    EXPECT_TRUE(sameColour(row.picture(QStringLiteral("button-primary-released")).pixelColor(inside), DesignToken::primary()));
}

TEST(ButtonStyleTest, PressingTheOtherStylesChangesOnlyTheFill)
{
    struct Case
    {
        const char *name;
        ButtonStyle style;
    };
    for (const Case &entry : {Case{"secondary", SecondaryButtonStyle()}, Case{"dashed", DashedButtonStyle()},
                              Case{"icon", IconButtonStyle()}}) {
        SCOPED_TRACE(entry.name);
        // A fixed size marks the icon style here: it gets a symbol in place of text.
        auto *button = new StyledButton(entry.style, entry.style.fixedSize ? QString() : QStringLiteral("导出"));
        if (entry.style.fixedSize)
            button->setSymbolName(QStringLiteral("arrow.clockwise"));
        ButtonOnRow row(button);
        const QString name = QStringLiteral("button-") + QString::fromLatin1(entry.name);
        const QImage rest = row.picture(name + QStringLiteral("-rest"));
        button->setDown(true);
        const QImage pressed = row.picture(name + QStringLiteral("-pressed"));

        const QPoint inside(4, rest.height() / 2);
        EXPECT_TRUE(sameColour(rest.pixelColor(inside), entry.style.fill));
        // The pressed pixel is compared with the plain token, not a blend, so a style that also
        // faded on press would show the backdrop through and fail.
        EXPECT_TRUE(sameColour(pressed.pixelColor(inside), DesignToken::primaryWeak()));
        EXPECT_EQ(rest.size(), pressed.size());
        // The dashed style is left out because the middle of its top edge may fall in a gap, and
        // its border is translucent, so no plain line colour can be expected there.
        if (entry.style.dashPattern.isEmpty()) {
            const QPoint edge(rest.width() / 2, 0);
            EXPECT_TRUE(sameColour(rest.pixelColor(edge), DesignToken::line()));
            EXPECT_TRUE(sameColour(pressed.pixelColor(edge), DesignToken::line()));
        }
    }
}

TEST(ButtonStyleTest, DashedBorderRunsFiveOnThreeOff)
{
    ButtonOnRow row(new StyledButton(DashedButtonStyle(), QStringLiteral("重新应用已保存的图标")), DesignToken::panel());
    const QImage image = row.picture(QStringLiteral("button-dashed-border"));
    const QColor fill = DesignToken::panelAlt();
    // Along the straight top edge, clear of the corners.
    QList<int> runs;
    bool inDash = false;
    int length = 0;
    for (int x = 10; x < image.width() - 10; ++x) {
        // A dash is the primary colour at 0.4 opacity, so over the fill its red is near 0.05 * 0.4
        // + 0.97 * 0.6 = 0.60, against 0.97 in a gap. The small tolerance can't hide that
        // difference.
        const bool dash = !sameColour(image.pixelColor(x, 0), fill, 6);
        // Runs are stored with a sign, dashes positive and gaps negative: two dash pixels, three
        // gap pixels and five dash pixels give 2, -3, 5. The length test stops an empty run from
        // being stored at the first pixel. The run still open when the loop ends is never
        // appended.
        if (dash != inDash && length > 0) {
            runs.append(inDash ? length : -length);
            length = 0;
        }
        inDash = dash;
        ++length;
    }
    runs.removeFirst(); // cut by the start of the sampled stretch
    // The loop below stops one short of the end, so six runs mean at least five measured ones,
    // with both dashes and gaps among them.
    ASSERT_GE(runs.size(), 6);
    for (int index = 0; index + 1 < runs.size(); ++index) {
        const int run = runs[index];
        if (run > 0)
            EXPECT_NEAR(run, 5, 1);
        else
            EXPECT_NEAR(-run, 3, 1);
    }
}

TEST(ButtonStyleTest, IconButtonIsAlwaysThirtyFourSquare)
{
    // The sizes run from well below the button's 34 to above it, so neither a small nor an
    // oversized symbol may change the square.
    for (const qreal symbolSize : {10.0, 16.0, 48.0}) {
        auto *button = new StyledButton(IconButtonStyle());
        button->setSymbolName(QStringLiteral("ellipsis"));
        button->setSymbolSize(symbolSize);
        ButtonOnRow row(button);
        EXPECT_EQ(button->size(), QSize(34, 34));
        // The hint has to agree with the actual size, since layouts ask for the hint.
        EXPECT_EQ(button->sizeHint(), QSize(34, 34));
    }

    auto *scanning = new StyledButton(IconButtonStyle());
    scanning->setLabelWidget(new Spinner);
    ButtonOnRow row(scanning);
    EXPECT_EQ(scanning->size(), QSize(34, 34));
    // An 18 pixel spinner in a 34 pixel square leaves 16, so 8 on either side.
    EXPECT_EQ(scanning->labelWidget()->geometry(), QRect(8, 8, 18, 18)) << "the spinner sits centred";
    row.picture(QStringLiteral("button-icon-spinner"));
}

TEST(ButtonStyleTest, DisabledButtonKeepsItsLookAndIgnoresClicks)
{
    ButtonOnRow enabled(new StyledButton(SecondaryButtonStyle(), QStringLiteral("替换")));
    auto *button = new StyledButton(SecondaryButtonStyle(), QStringLiteral("替换"));
    ButtonOnRow disabled(button);
    button->setEnabled(false);
    // QImage equality compares the pixels without tolerance, so the slightest greying of the
    // disabled button fails.
    EXPECT_EQ(disabled.picture(QStringLiteral("button-secondary-disabled")),
              enabled.picture(QStringLiteral("button-secondary-enabled")));

    // The spy records from its construction on, so it has to exist before the click.
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ButtonStyleTest, ClickCallsTheActionOnce)
{
    auto *button = new StyledButton(PrimaryButtonStyle(), QStringLiteral("确认"));
    ButtonOnRow row(button);
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    // mouseClick sends a press and a release; an exact count also catches a signal emitted for
    // both.
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
} // namespace sorvella

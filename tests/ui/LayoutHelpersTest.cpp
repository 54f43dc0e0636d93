/*
 * Checks the geometry and painting helpers of the kit: the adaptive grid, the eliding label, the
 * shapes and the spinner. Widgets are put on a Backdrop of a given width and their pictures taken,
 * which lays them out, and only then are positions and lines read. The shapes are painted straight
 * into small images and probed at chosen pixels. The expected values are worked out from widths,
 * minimum sizes and gaps, so a change to those numbers has to be carried through to the results.
 */
#include "ui/kit/AdaptiveGridLayout.h"
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/WidgetPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace sorvella {
namespace {

using testing::Backdrop;
using testing::sameColour;

struct GridCase
{
    int width;
    int columns;
};

class AdaptiveGridLayoutTest : public ::testing::TestWithParam<GridCase>
{
};

// With a minimum of 120 and gaps of 10, n columns need 120n + 10(n - 1): 250 for two, 380 for
// three, 510 for four. The fitting columns then share the whole width.
TEST_P(AdaptiveGridLayoutTest, FitsAsManyMinimumColumnsAsTheWidthAllowsAndSharesItEqually)
{
    const GridCase entry = GetParam();
    auto *grid = new QWidget;
    auto *layout = new AdaptiveGridLayout(120, grid);
    layout->setColumnSpacing(10);
    layout->setRowSpacing(10);
    QList<QWidget *> cards;
    for (int index = 0; index < 4; ++index) {
        auto *card = new CompactMetricCard(QString::number(index * 7), QStringLiteral("缺失图标"));
        layout->addWidget(card);
        cards.append(card);
    }
    Backdrop stage(grid, entry.width, DesignToken::detail(), 0);
    stage.picture(QStringLiteral("adaptive-grid-%1").arg(entry.width));

    EXPECT_EQ(layout->columnCount(entry.width), entry.columns);
    // What is left after the gaps, in whole points. At 530 with 4 columns this is (530 - 30) / 4 =
    // 125; at 379 with 2 it is 369 / 2 = 184, with one point over.
    const int columnWidth = (entry.width - 10 * (entry.columns - 1)) / entry.columns;
    for (int index = 0; index < cards.size(); ++index) {
        SCOPED_TRACE(index);
        const QRect cell = cards[index]->geometry();
        EXPECT_EQ(cell.width(), columnWidth) << "a card that may grow fills its column";
        // The tolerance of 1 allows for such a leftover point, which may shift a later column.
        EXPECT_NEAR(cell.left(), (index % entry.columns) * (columnWidth + 10), 1);
        EXPECT_EQ(cell.top(), (index / entry.columns) * (cards[0]->height() + 10));
    }
    // Rounds up: 4 cards in 3 columns give (4 + 2) / 3 = 2 rows. The height has one gap fewer than
    // it has rows.
    const int rows = (4 + entry.columns - 1) / entry.columns;
    EXPECT_EQ(grid->height(), rows * cards[0]->height() + (rows - 1) * 10);
}

// The pairs 249/250 and 379/380 sit on either side of a new column. At 900 there are seven columns
// for four cards: the empty ones still count, so the cards are not stretched over the row.
INSTANTIATE_TEST_SUITE_P(Widths, AdaptiveGridLayoutTest,
                         ::testing::Values(GridCase{130, 1}, GridCase{249, 1}, GridCase{250, 2}, GridCase{379, 2},
                                           GridCase{380, 3}, GridCase{530, 4}, GridCase{900, 7}),
                         [](const ::testing::TestParamInfo<GridCase> &info) {
                             return "width" + std::to_string(info.param.width);
                         });

TEST(AdaptiveGridLayoutCellTest, FixedItemsKeepTheirSizeAtTheCellAlignment)
{
    auto *grid = new QWidget;
    auto *layout = new AdaptiveGridLayout(132, grid);
    layout->setColumnSpacing(8);
    layout->setRowSpacing(8);
    // With an alignment set, an item is placed in its cell at its own size; these buttons must not
    // fill the column as the cards above do.
    layout->setCellAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *first = new StyledButton(SecondaryButtonStyle(), QStringLiteral("导入主题包"));
    auto *second = new StyledButton(SecondaryButtonStyle(), QStringLiteral("导出示例主题包"));
    layout->addWidget(first);
    layout->addWidget(second);
    Backdrop stage(grid, 300, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("adaptive-grid-buttons"));
    EXPECT_EQ(first->size(), first->sizeHint());
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    // Two columns of at least 132 fit in 300, three would need 412. A column is 146 wide, so the
    // second starts at 146 + 8 = 154.
    EXPECT_EQ(second->pos(), QPoint(154, 0)) << "columns of (300 - 8) / 2";
}

TEST(ElidedLabelTest, OneLineLabelCutsAtTheEnd)
{
    const QString path = QStringLiteral("/Applications/Utilities/一个名字很长的应用程序.app/Contents/Info.plist");
    auto *label = new ElidedLabel(path, systemFont(12), DesignToken::muted());
    Backdrop stage(label, 160, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("elided-one-line"));
    EXPECT_EQ(label->width(), 160);
    ASSERT_EQ(label->visibleLines().size(), 1);
    EXPECT_TRUE(label->isElided());
    EXPECT_TRUE(label->visibleLines().first().endsWith(QChar(0x2026)));
    EXPECT_EQ(label->height(), label->sizeHint().height());

    // The same label laid out again with ample room: the cut has to be worked out afresh and the
    // full path come back.
    stage.layOut(2000);
    EXPECT_FALSE(label->isElided());
    EXPECT_EQ(label->visibleLines(), QStringList{path});
}

TEST(ElidedLabelTest, UnlimitedLabelWrapsEvenInsideLongWords)
{
    const QString path = QStringLiteral("/home/someone/.local/share/Sorvella/Backups/auto-20240101-120000.sorvellabackup");
    // The last argument is the line limit, and 0 stands for no limit. The path has no spaces, so
    // lines must also break inside words.
    auto *label = new ElidedLabel(path, systemFont(12), {}, 0);
    Backdrop stage(label, 150, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("elided-wrapped-path"));
    const QStringList lines = label->visibleLines();
    EXPECT_GT(lines.size(), 2);
    // Joined without a separator, the lines must give the path back exactly: no character lost at
    // a break and no ellipsis added.
    EXPECT_EQ(lines.join(QString()), path) << "the path is shown whole";
    EXPECT_FALSE(label->isElided());
    EXPECT_EQ(label->height(), label->heightForWidth(150));
}

TEST(ElidedLabelTest, LineLimitCutsTheLastAllowedLine)
{
    auto *label = new ElidedLabel(QStringLiteral("第一行很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长"),
                                  systemFont(12), DesignToken::muted(), 2);
    Backdrop stage(label, 120, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("elided-two-lines"));
    EXPECT_EQ(label->visibleLines().size(), 2);
    EXPECT_TRUE(label->isElided());
    EXPECT_TRUE(label->visibleLines().last().endsWith(QChar(0x2026)));

    // Replaces the text of a label that was cut, to show that neither the old lines nor the elided
    // state linger.
    label->setText(QStringLiteral("短"));
    stage.layOut(120);
    EXPECT_EQ(label->visibleLines(), QStringList{QStringLiteral("短")});
    EXPECT_FALSE(label->isElided());
}

TEST(ShapesTest, RadiusIsCutToHalfTheShorterSide)
{
    const QRectF rect(0, 0, 40, 10);
    // The shorter side is 10, so a radius of 50 is cut to 5, which is also the radius of the
    // capsule.
    EXPECT_EQ(Shapes::roundedRect(rect, 50).boundingRect(), rect);
    EXPECT_EQ(Shapes::capsule(rect), Shapes::roundedRect(rect, 5));

    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Shapes::capsule(rect), Qt::black);
    // The painter is finished before the image is read, so that the drawing is complete and the
    // image no longer in use.
    painter.end();
    // The end's arc has its centre at (5, 5) and a radius of 5. Pixel (0, 0) lies wholly outside
    // it, (1, 5) wholly inside, and (20, 0) on the straight top edge, so smoothing leaves none of
    // them half covered.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "round ends";
    EXPECT_EQ(qAlpha(image.pixel(20, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(1, 5)), 255);
}

TEST(ShapesTest, RowSeparatorLiesOverTheRowsBottomEdge)
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Shapes::paintRowSeparator(painter, QRectF(0, 0, 30, 20));
    painter.end();
    // In a row 20 high the last line of pixels is 19. That one takes the separator's colour and 18
    // stays white, so the line is one pixel thick and inside the row.
    EXPECT_TRUE(sameColour(image.pixelColor(10, 19), QColor::fromRgbF(0.93f, 0.96f, 0.95f)));
    EXPECT_EQ(image.pixelColor(10, 18), QColor(Qt::white));
}

TEST(SpinnerTest, SmallIndicatorDrawsItsSpokes)
{
    auto *spinner = new Spinner;
    Backdrop stage(testing::atLeadingEdge(spinner), 40, DesignToken::panelAlt(), 8);
    const QImage picture = stage.picture(QStringLiteral("spinner"));
    EXPECT_EQ(spinner->size(), QSize(18, 18));
    // Counts pixels that differ clearly from the backdrop. Of the 18 by 18 = 324, more than 30
    // must be drawn, which proves there is ink without fixing the exact look.
    int inked = 0;
    const QRect area = stage.rectOf(spinner);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            inked += sameColour(picture.pixelColor(x, y), DesignToken::panelAlt(), 10) ? 0 : 1;
    }
    EXPECT_GT(inked, 30);
}

} // namespace
} // namespace sorvella

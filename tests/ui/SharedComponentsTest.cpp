/*
 * Checks the small shared widgets, one at a time or in a row, by exact geometry, fonts and sampled
 * pixels. A test puts its widget on a Backdrop of a given width, page colour and margin, takes a
 * picture, and reads geometry after that. The margin counts on both sides, so a 220 wide stage
 * with margin 10 offers 200. Long texts are the main subject: InfoBox, MetricCard and
 * EmptyStateView wrap them, while StatusBadge and CompactMetricCard cut them to one line.
 */
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/StatusBadge.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/WidgetPicture.h"

#include "model/CompatibilityStatus.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QtMath>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using testing::Backdrop;
using testing::sameColour;

// The raw text identifies the status in traces and picture names; title() gives the text that
// users see.
QString statusName(CompatibilityStatus status)
{
    return rawText(status);
}

TEST(StatusBadgeTest, EachStatusShowsItsTitleInItsColours)
{
    // Statuses may share a pair of colours, as supported and mayNeedRefresh do, so the title has
    // to tell them apart.
    struct Case
    {
        CompatibilityStatus status;
        QColor text;
        QColor fill;
    };
    const Case cases[] = {
        {CompatibilityStatus::supported, DesignToken::primaryText(), DesignToken::primaryWeak()},
        {CompatibilityStatus::mayNeedRefresh, DesignToken::primaryText(), DesignToken::primaryWeak()},
        {CompatibilityStatus::systemProtected, DesignToken::danger(), DesignToken::dangerWeak()},
        {CompatibilityStatus::needsPermission, DesignToken::warning(), DesignToken::warningWeak()},
        {CompatibilityStatus::unknown, DesignToken::warning(), DesignToken::warningWeak()},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(statusName(entry.status).toStdString());
        EXPECT_EQ(StatusBadge::textColor(entry.status), entry.text);
        EXPECT_EQ(StatusBadge::fillColor(entry.status), entry.fill);

        auto *badge = new StatusBadge(entry.status);
        Backdrop stage(testing::atLeadingEdge(badge), 200, DesignToken::panel(), 8);
        const QImage picture = stage.picture(QStringLiteral("badge-") + statusName(entry.status));
        // The badge's place within the picture, which differs from its own geometry() because that
        // is relative to its parent.
        const QRect area = stage.rectOf(badge);

        EXPECT_EQ(badge->height(), 24);
        const qreal textWidth = QFontMetricsF(StatusBadge::titleFont()).horizontalAdvance(title(entry.status));
        // The text width is rounded up before the 16 of padding is added: 40.3 becomes 41 + 16 =
        // 57. Rounding down could leave the title a fraction short of room, and the next check,
        // that the full title is shown at this width, would fail.
        EXPECT_EQ(badge->width(), qCeil(textWidth) + 16);
        EXPECT_EQ(StatusBadge::shownTitle(entry.status, badge->width()), title(entry.status));
        // Capsule: filled in the middle of its rounded end, page colour at the corner.
        EXPECT_TRUE(sameColour(picture.pixelColor(area.left() + 3, area.center().y()), entry.fill));
        EXPECT_TRUE(sameColour(picture.pixelColor(area.topLeft()), DesignToken::panel(), 2));
    }
}

TEST(StatusBadgeTest, TitleLongerThanTheRoomStaysOnOneLineAndIsCut)
{
    // Uses a title that needs more than 50, the width its row is fixed to. The layout has no
    // margins of its own, so the badge is offered exactly that width.
    auto *badge = new StatusBadge(CompatibilityStatus::mayNeedRefresh);
    auto *row = new QWidget;
    row->setFixedWidth(50);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(badge);
    // 66 less a margin of 8 on both sides leaves the 50 that the row takes.
    Backdrop stage(row, 66, DesignToken::panel(), 8);
    stage.picture(QStringLiteral("badge-cut"));

    EXPECT_EQ(badge->width(), 50);
    EXPECT_EQ(badge->height(), 24);
    const QString shown = StatusBadge::shownTitle(CompatibilityStatus::mayNeedRefresh, badge->width());
    EXPECT_NE(shown, title(CompatibilityStatus::mayNeedRefresh));
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST(InfoBoxTest, LongMessageWrapsUnderTheTitleAndTheSymbolStaysOnTop)
{
    const QString message = QStringLiteral("替换后如果 Dock 或 Finder 仍显示旧图标，可以重启 Dock 和 Finder。"
                                           "该操作不会删除文件，但会关闭当前 Finder 窗口。");
    auto *box = new InfoBox(QStringLiteral("arrow.clockwise.circle"), QStringLiteral("图标缓存刷新"), message);
    Backdrop stage(box, 320, DesignToken::panel(), 0);
    stage.picture(QStringLiteral("infobox-wrapped"));

    auto *messageLabel = box->findChild<ElidedLabel *>(QStringLiteral("infoBoxMessage"));
    auto *titleLabel = box->findChild<ElidedLabel *>(QStringLiteral("infoBoxTitle"));
    auto *symbol = box->findChild<SymbolLabel *>();
    ASSERT_TRUE(messageLabel && titleLabel && symbol);
    EXPECT_GT(messageLabel->visibleLines().size(), 2);
    EXPECT_FALSE(messageLabel->isElided());
    // A line break may swallow a space, so spaces are ignored on both sides. The message is copied
    // first because remove() changes the string it is called on.
    EXPECT_EQ(messageLabel->visibleLines().join(QString()).remove(u' '), QString(message).remove(u' '));
    EXPECT_EQ(box->width(), 320) << "a long message takes the width offered, no more";
    EXPECT_EQ(symbol->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(symbol->width(), 22);
    // Padding of 10, the symbol's 22 and a gap of 8 put the title at x = 40.
    EXPECT_EQ(titleLabel->geometry().left(), 10 + 22 + 8);
    // bottom() is the last pixel row inside a rectangle, so + 1 gives the edge below it and the 2
    // is the actual gap. A title ending on row 25 puts the message at 28. The same + 1 appears in
    // the other vertical checks here.
    EXPECT_EQ(messageLabel->geometry().top(), titleLabel->geometry().bottom() + 1 + 2);
    EXPECT_EQ(box->height(), messageLabel->geometry().bottom() + 1 + 10);
}

TEST(InfoBoxTest, ShortBoxKeepsItsNaturalWidth)
{
    auto *box = new InfoBox(QStringLiteral("folder"), QStringLiteral("本地配置目录"), QStringLiteral("/tmp/a"));
    Backdrop stage(box, 500, DesignToken::background(), 10);
    const QImage picture = stage.picture(QStringLiteral("infobox-short"));
    // The stage offers 500 - 2 * 10 = 480, so a width under 200 shows that the box follows its
    // short content.
    EXPECT_LT(box->width(), 200) << "it does not stretch to a wider container";
    const QRect area = stage.rectOf(box);
    // Three sample points tell the parts of the box apart: the middle of the top edge hits the
    // border line, 3 pixels in from the right side hits the fill, and the outermost corner shows
    // the page behind the rounding.
    EXPECT_TRUE(sameColour(picture.pixelColor(area.center().x(), area.top()), DesignToken::line()));
    EXPECT_TRUE(sameColour(picture.pixelColor(area.right() - 3, area.center().y()), DesignToken::panel()));
    EXPECT_TRUE(sameColour(picture.pixelColor(area.topLeft()), DesignToken::background(), 2)) << "rounded corner";
}

TEST(MetricCardTest, AloneInARowItTakesTheFullWidthAndALongLabelWraps)
{
    auto *card = new MetricCard(QStringLiteral("12"), QStringLiteral("已保存的替换记录，其中一些应用可能已经被移动或卸载"));
    Backdrop stage(card, 220, DesignToken::background(), 10);
    stage.picture(QStringLiteral("metric-card-wrapped"));
    EXPECT_EQ(card->width(), 200);
    auto *label = card->findChild<ElidedLabel *>(QStringLiteral("metricLabel"));
    auto *value = card->findChild<ElidedLabel *>(QStringLiteral("metricValue"));
    ASSERT_TRUE(label && value);
    EXPECT_GT(label->visibleLines().size(), 1);
    EXPECT_FALSE(label->isElided());
    EXPECT_EQ(value->geometry().topLeft(), QPoint(14, 14));
    // The label starts 6 below the value, whose own corner sits at the card's padding of 14.
    EXPECT_EQ(label->geometry().top(), value->geometry().bottom() + 1 + 6);
    EXPECT_EQ(value->font().pixelSize(), 24);
    EXPECT_EQ(value->font().weight(), QFont::Bold);
    EXPECT_EQ(label->font().pixelSize(), 12);
}

TEST(MetricCardTest, CardsInOneRowShareItsWidth)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QList<MetricCard *> cards{new MetricCard(QStringLiteral("3"), QStringLiteral("已替换")),
                              new MetricCard(QStringLiteral("128"), QStringLiteral("可替换应用总数")),
                              new MetricCard(QStringLiteral("0"), QStringLiteral("系统保护"))};
    for (MetricCard *card : cards)
        layout->addWidget(card);
    Backdrop stage(row, 600, DesignToken::background(), 0);
    stage.picture(QStringLiteral("metric-card-row"));
    // Two gaps of 12 leave 600 - 24 = 576, or 192 for each of three cards. The labels differ in
    // length, so equal widths show that content does not decide the share.
    EXPECT_EQ(cards[0]->width(), 192);
    EXPECT_EQ(cards[1]->width(), 192);
    EXPECT_EQ(cards[2]->width(), 192);
}

// Where MetricCard would wrap a long label onto more lines, this card keeps one line and ends it
// with an ellipsis. Its height therefore does not grow with the label.
TEST(CompactMetricCardTest, LabelIsCutToOneLine)
{
    auto *card = new CompactMetricCard(QStringLiteral("27"), QStringLiteral("缺失图标的应用，需要在主题包里补充"));
    Backdrop stage(card, 140, DesignToken::background(), 0);
    stage.picture(QStringLiteral("compact-metric-card-cut"));
    auto *label = card->findChild<ElidedLabel *>(QStringLiteral("metricLabel"));
    auto *value = card->findChild<ElidedLabel *>(QStringLiteral("metricValue"));
    ASSERT_TRUE(label && value);
    EXPECT_EQ(label->visibleLines().size(), 1);
    EXPECT_TRUE(label->isElided());
    EXPECT_TRUE(label->visibleLines().first().endsWith(QChar(0x2026)));
    EXPECT_EQ(value->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(label->geometry().top(), value->geometry().bottom() + 1 + 4);
    EXPECT_EQ(value->font().pixelSize(), 18);
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_EQ(label->font().weight(), QFont::DemiBold);
    EXPECT_EQ(card->height(), label->geometry().bottom() + 1 + 10);
}

TEST(EmptyStateViewTest, TallNarrowPaneKeepsContentCentredAndPadded)
{
    auto *view = new EmptyStateView(QStringLiteral("选择一个应用"),
                                    QStringLiteral("扫描完成后，在左侧列表中选择应用查看详情。"));
    Backdrop stage(view, 200, DesignToken::detail(), 0);
    // Makes the pane far taller than its content, so that centring shows up as measurable space
    // above and below.
    stage.layOut(200, 600);
    stage.picture(QStringLiteral("empty-state-narrow"));

    auto *symbol = view->findChild<SymbolLabel *>(QStringLiteral("emptyStateSymbol"));
    auto *title = view->findChild<ElidedLabel *>(QStringLiteral("emptyStateTitle"));
    auto *message = view->findChild<ElidedLabel *>(QStringLiteral("emptyStateMessage"));
    ASSERT_TRUE(symbol && title && message);
    EXPECT_EQ(view->size(), QSize(200, 600));
    EXPECT_EQ(symbol->symbolName(), QStringLiteral("square.grid.2x2"));
    EXPECT_EQ(symbol->size(), QSize(30, 30));
    EXPECT_GT(message->visibleLines().size(), 1) << "the message wraps";
    EXPECT_GE(message->geometry().left(), 32);
    // The padding of 32 leaves 200 - 64 = 136 for the text. A message using all of it covers
    // columns 32 to 167, and right() reports 167, within the limit of 168.
    EXPECT_LE(message->geometry().right(), 200 - 32);
    const int above = symbol->geometry().top();
    const int below = 600 - message->geometry().bottom() - 1;
    // An odd remainder cannot be split evenly: content 133 tall in 600 leaves 467, that is 233 and
    // 234. Hence the tolerance of 1.
    EXPECT_NEAR(above, below, 1) << "centred vertically";
    EXPECT_EQ(title->geometry().top(), symbol->geometry().bottom() + 1 + 10);
    EXPECT_EQ(message->geometry().top(), title->geometry().bottom() + 1 + 10);
    // A symbol 30 wide centred in 200 covers columns 85 to 114, whose integer centre is 99, so an
    // exact 100 cannot be asked for.
    EXPECT_NEAR(symbol->geometry().center().x(), 100, 1);
}

// The page colour must show through the view, so that it takes on the background of whatever pane
// holds it.
TEST(EmptyStateViewTest, HasNoFillOfItsOwn)
{
    auto *view = new EmptyStateView(QStringLiteral("还没有主题"), QStringLiteral("导入主题包后会显示在这里。"));
    Backdrop stage(view, 400, DesignToken::detail(), 0);
    stage.layOut(400, 300);
    const QImage picture = stage.picture(QStringLiteral("empty-state-wide"));
    // Both points lie clear of the content: one in the corner, the other on the vertical centre
    // line but well above the centred symbol.
    EXPECT_TRUE(sameColour(picture.pixelColor(5, 5), DesignToken::detail()));
    EXPECT_TRUE(sameColour(picture.pixelColor(200, 40), DesignToken::detail()));
}

} // namespace
} // namespace sorvella

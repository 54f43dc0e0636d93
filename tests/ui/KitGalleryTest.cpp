/*
 * Lays the kit's components out on one tall page, saves it as a picture for people to look at, and
 * then checks a few sizes. Gallery collects headings and rows in a single column; the test fills
 * it section by section and hands the page to a Backdrop. Taking the picture is what lays the page
 * out, so the measurements have to come after it. The look itself is not compared with anything:
 * the checks cover the picture's size, its existence on disk and the promised measures.
 */
#include "ui/kit/AdaptiveGridLayout.h"
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/SmallThemeCard.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/StatusBadge.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeCard.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/WidgetPicture.h"

#include "model/CompatibilityStatus.h"
#include "model/IconTheme.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using testing::Backdrop;

// The whole kit on one page, every component in its states, for people to look at.
class Gallery
{
public:
    // The column is created on the page, so m_page has to be declared before m_column: members are
    // initialised in the order of their declaration. The margins are zero because the stage adds
    // its own around the page.
    Gallery()
        : m_page(new QWidget)
        , m_column(new QVBoxLayout(m_page))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(10);
    }

    QWidget *page() const { return m_page; }

    void heading(const QString &text)
    {
        // Comes on top of the column's spacing, so that a heading stands further from the section
        // above than rows stand from each other.
        m_column->addSpacing(8);
        m_column->addWidget(new ElidedLabel(text, systemFont(15, QFont::Bold), DesignToken::text()));
    }

    // The row is attached to the column before it is handed out, so widgets added to it later
    // become children of the page at once and findChildren can reach them. The column owns the
    // layout; callers just fill it.
    QHBoxLayout *row()
    {
        auto *layout = new QHBoxLayout;
        layout->setSpacing(10);
        m_column->addLayout(layout);
        return layout;
    }

    void add(QWidget *widget) { m_column->addWidget(widget); }

private:
    QWidget *m_page;
    QVBoxLayout *m_column;
};

// setDown shows the pressed look without a mouse event, so both states can stand on the page at
// once. An empty symbol name is not passed on, which leaves a plain text button.
StyledButton *button(const ButtonStyle &style, const QString &text, const QString &symbol = {}, bool pressed = false)
{
    auto *result = new StyledButton(style, text);
    if (!symbol.isEmpty())
        result->setSymbolName(symbol);
    result->setDown(pressed);
    return result;
}

// A theme as a package would bring it, with a source directory and supported applications. The
// subtitle is long on purpose: it shows the cut at the end of the second line.
IconTheme packageTheme()
{
    IconTheme theme;
    theme.id = QStringLiteral("com.example.package");
    theme.name = QStringLiteral("Example Theme");
    theme.subtitle = QStringLiteral("示例主题包：一个很长的副标题，说明主题的来源和风格，超过两行时在第二行末尾截断，不会继续换行显示更多内容。");
    theme.supportedBundleIDs = {QStringLiteral("com.apple.Safari"), QStringLiteral("com.microsoft.VSCode")};
    theme.sourceDirectory = QStringLiteral("/tmp/example-theme.icontheme");
    return theme;
}

TEST(KitGalleryTest, EveryComponentRendersInItsStates)
{
    Gallery gallery;

    gallery.heading(QStringLiteral("按钮 Buttons"));
    // Two rows with the same buttons, the first at rest and the second pressed, so the states can
    // be compared one above the other.
    for (const bool pressed : {false, true}) {
        QHBoxLayout *row = gallery.row();
        row->addWidget(button(PrimaryButtonStyle(), QStringLiteral("应用主题"), {}, pressed));
        row->addWidget(button(PrimaryButtonStyle(), QStringLiteral("选择图标"), QStringLiteral("plus"), pressed));
        row->addWidget(button(SecondaryButtonStyle(), QStringLiteral("导出"), {}, pressed));
        row->addWidget(button(DashedButtonStyle(), QStringLiteral("重新应用"), QStringLiteral("arrow.clockwise"), pressed));
        row->addWidget(button(IconButtonStyle(), {}, QStringLiteral("arrow.clockwise"), pressed));
        row->addWidget(button(IconButtonStyle(), {}, QStringLiteral("ellipsis"), pressed));
        // Has neither text nor symbol: the spinner is put in as its label, the way a button looks
        // while its work is running.
        auto *scanning = button(IconButtonStyle(), {}, {}, pressed);
        scanning->setLabelWidget(new Spinner);
        row->addWidget(scanning);
        row->addStretch(1);
    }

    gallery.heading(QStringLiteral("状态 StatusBadge"));
    QHBoxLayout *badges = gallery.row();
    // Goes through the enumeration, so a status added there appears on the page without a change
    // here.
    for (CompatibilityStatus status : allCases<CompatibilityStatus>())
        badges->addWidget(new StatusBadge(status));
    auto *narrow = new QWidget;
    // Holds one badge to a width of 44 to show how it copes with too little room. It is found by
    // the height check at the end as well and must be 24 high like the others.
    narrow->setFixedWidth(44);
    auto *narrowLayout = new QHBoxLayout(narrow);
    narrowLayout->setContentsMargins(0, 0, 0, 0);
    narrowLayout->addWidget(new StatusBadge(CompatibilityStatus::mayNeedRefresh));
    badges->addWidget(narrow);
    badges->addStretch(1);

    gallery.heading(QStringLiteral("InfoBox"));
    QHBoxLayout *boxes = gallery.row();
    // Aligned to the top so that a box keeps its own height; otherwise the row would stretch the
    // shorter ones to match the tallest.
    boxes->addWidget(new InfoBox(QStringLiteral("lock.fill"), title(CompatibilityStatus::systemProtected),
                                 explanation(CompatibilityStatus::systemProtected)),
                     0, Qt::AlignTop);
    boxes->addWidget(new InfoBox(QStringLiteral("exclamationmark.triangle"), QStringLiteral("有 3 条配置找不到目标应用"),
                                 QStringLiteral("这些应用可能已被卸载或移动。配置会保留在本地备份中，不会自动删除。")),
                     0, Qt::AlignTop);
    // A path has no spaces to break at, which is the hard case for wrapping in a box.
    boxes->addWidget(new InfoBox(QStringLiteral("folder"), QStringLiteral("本地配置目录"),
                                 QStringLiteral("/home/someone/.local/share/Sorvella/Themes/com.example.package.icontheme")),
                     0, Qt::AlignTop);

    gallery.heading(QStringLiteral("MetricCard / CompactMetricCard"));
    QHBoxLayout *metrics = gallery.row();
    metrics->addWidget(new MetricCard(QStringLiteral("128"), QStringLiteral("可替换")));
    // The long caption between two short ones shows how cards in a row cope with unequal text.
    metrics->addWidget(new MetricCard(QStringLiteral("12"), QStringLiteral("已保存的替换记录，其中一些应用可能已经被移动或卸载")));
    metrics->addWidget(new MetricCard(QStringLiteral("0"), QStringLiteral("系统保护")));
    QHBoxLayout *compact = gallery.row();
    compact->addWidget(new CompactMetricCard(QStringLiteral("39"), QStringLiteral("已安装")));
    compact->addWidget(new CompactMetricCard(QStringLiteral("27"), QStringLiteral("真实图标")));
    compact->addWidget(new CompactMetricCard(QStringLiteral("12"), QStringLiteral("缺失图标的应用，需要在主题包里补充")));
    compact->addWidget(new CompactMetricCard(QStringLiteral("5"), QStringLiteral("未安装")));

    gallery.heading(QStringLiteral("ThemeSwatches / SmallThemeCard"));
    QHBoxLayout *swatches = gallery.row();
    // The same widget under four seeds: three plain theme names and the identifier that
    // packageTheme uses.
    for (const QString &seed : {QStringLiteral("glass-minimal"), QStringLiteral("black-mono"), QStringLiteral("color-round"),
                                QStringLiteral("com.example.package")}) {
        auto *grid = new ThemeSwatches(seed);
        grid->setFixedSize(96, 96);
        swatches->addWidget(grid);
    }
    swatches->addStretch(1);
    QHBoxLayout *smallCards = gallery.row();
    for (const IconTheme &theme : IconTheme::samples())
        smallCards->addWidget(new SmallThemeCard(theme));
    // A default-constructed theme, to show that the card also draws with nothing filled in.
    smallCards->addWidget(new SmallThemeCard(IconTheme{}));

    gallery.heading(QStringLiteral("ThemeCard"));
    QHBoxLayout *cards = gallery.row();
    // value(0) yields a default theme when the list is empty, where first() would require an
    // element.
    cards->addWidget(new ThemeCard(IconTheme::samples().value(0), 12, 9, true, {}, {}, {}));
    cards->addWidget(new ThemeCard(packageTheme(), 3, 5, false, {}, {}, {}));

    gallery.heading(QStringLiteral("EmptyStateView"));
    QHBoxLayout *empties = gallery.row();
    auto *wide = new EmptyStateView(QStringLiteral("选择一个应用"), QStringLiteral("扫描完成后，在左侧列表中选择应用查看详情。"));
    wide->setFixedHeight(220);
    // The stretch lets this one take the width that is left, while the other keeps its fixed 200
    // by 300, so the text is seen in a wide and in a narrow view.
    empties->addWidget(wide, 3);
    auto *tall = new EmptyStateView(QStringLiteral("还没有主题"),
                                    QStringLiteral("导入主题包后会显示在这里。主题包是一个包含 manifest.json 的文件夹。"));
    tall->setFixedSize(200, 300);
    empties->addWidget(tall);

    gallery.heading(QStringLiteral("AdaptiveGridLayout"));
    auto *grid = new QWidget;
    auto *gridLayout = new AdaptiveGridLayout(120, grid);
    gridLayout->setColumnSpacing(10);
    gridLayout->setRowSpacing(10);
    // Seven cells are one more than fit beside each other at this width, so the page also shows a
    // second, partly filled row.
    for (int index = 0; index < 7; ++index)
        gridLayout->addWidget(new CompactMetricCard(QString::number(index), QStringLiteral("第 %1 格").arg(index + 1)));
    gallery.add(grid);

    Backdrop stage(gallery.page(), 900, DesignToken::background(), 24);
    const QImage picture = stage.picture(QStringLiteral("gallery"));
    EXPECT_EQ(picture.width(), 900);
    // A page whose sections collapsed would be much shorter than this.
    EXPECT_GT(picture.height(), 900);
    EXPECT_TRUE(QFileInfo::exists(testing::pictureFolder() + QStringLiteral("/gallery.png")));

    // Measures the kit promises, read off the laid-out page.
    for (StatusBadge *badge : gallery.page()->findChildren<StatusBadge *>())
        EXPECT_EQ(badge->height(), 24);
    // Includes the buttons inside the theme cards. A style with a fixed size must give exactly 34
    // by 34; the others may grow with their content but not fall below their style's minimum
    // height.
    for (StyledButton *styled : gallery.page()->findChildren<StyledButton *>()) {
        if (styled->buttonStyle().fixedSize)
            EXPECT_EQ(styled->size(), QSize(34, 34));
        else
            EXPECT_GE(styled->height(), styled->buttonStyle().minimumHeight);
    }
    // Six columns of 120 with gaps of 10 need 770. Seven would need 900, the width of the whole
    // stage, and the grid has less than that inside the margins.
    EXPECT_EQ(gridLayout->columnCount(grid->width()), 6);
}

} // namespace
} // namespace sorvella

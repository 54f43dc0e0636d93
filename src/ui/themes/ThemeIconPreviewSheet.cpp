/*
 * Shows a report's icons as a grid of tiles under a title row, and delays the work of obtaining
 * each image until its tile is near the viewport. The constructor builds the fixed frame and ends
 * in setReport, which turns the report into plain tile descriptions and hands them to the keyed
 * list that creates or updates the widgets. Scrolling, resizing, relayout, showing and a new
 * report all lead to one deferred pass, guarded by a shared flag, that asks the nearby tiles to
 * load. Closing is left to the callback given by the opener.
 */
#include "ui/themes/ThemeIconPreviewSheet.h"

#include "services/ThemeIconRenderer.h"
#include "ui/kit/AdaptiveGridLayout.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DetailSurface.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/KeyedWidgetList.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/kit/VerticalScrollArea.h"
#include "ui/themes/ThemeIconPreviewTile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace sorvella {

namespace {

constexpr int swatchSide = 72;
constexpr int maximumGridHeight = 520;
constexpr int minimumTileWidth = 118;
constexpr int tileSpacing = 12;

QString titleText(const IconTheme &theme)
{
    return theme.name + QStringLiteral(" 预览");
}

} // namespace

// What one tile needs, detached from the report. At most one of imageURL and makeImage is set; an
// uninstalled asset of a theme without a source directory has neither.
struct ThemeIconPreviewSheet::TileContent
{
    QString id;
    QString title;
    QString subtitle;
    std::optional<QString> imageURL;
    ThemeIconPreviewTile::ImageMaker makeImage;
};

// The initialisers depend on the declaration order in the header: the grid widget must exist
// before its layout, and the layout before the tile list that fills it. The title starts empty,
// and setReport at the end of the body supplies it.
ThemeIconPreviewSheet::ThemeIconPreviewSheet(const ThemeResourceReport &report, std::function<void()> onClose,
                                             QWidget *parent)
    : QDialog(parent)
    , m_onClose(std::move(onClose))
    , m_swatches(new ThemeSwatches(report.theme.id))
    , m_title(new ElidedLabel(QString(), systemFont(20, QFont::Bold), {}, 0))
    , m_grid(new QWidget)
    , m_gridLayout(new AdaptiveGridLayout(minimumTileWidth, m_grid))
    , m_tiles(m_gridLayout)
{
    setObjectName(QStringLiteral("themeIconPreviewSheet"));
    setFixedSize(sheetWidth, sheetHeight);
    useDetailSurface(this);

    m_swatches->setObjectName(QStringLiteral("themeSwatches"));
    m_swatches->setFixedSize(swatchSide, swatchSide);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    auto *subtitle = new ElidedLabel(QStringLiteral("真实资源会按主题包显示，缺失资源会用当前主题风格生成预览。"),
                                     systemFont(13), DesignToken::muted(), 0);
    subtitle->setObjectName(QStringLiteral("sheetSubtitle"));
    auto *close = new StyledButton(SecondaryButtonStyle(), QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("closeButton"));
    // The sheet never closes itself: whoever opened it decides, through the callback.
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(subtitle);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    header->addWidget(m_swatches, 0, Qt::AlignTop);
    header->addLayout(texts, 1);
    header->addWidget(close, 0, Qt::AlignTop);

    m_gridLayout->setContentsMargins(0, 2, 0, 2);
    m_gridLayout->setColumnSpacing(tileSpacing);
    m_gridLayout->setRowSpacing(tileSpacing);
    m_gridLayout->setCellAlignment(Qt::AlignCenter);
    m_grid->setObjectName(QStringLiteral("iconGrid"));
    m_scrollArea = new VerticalScrollArea(m_grid);
    m_scrollArea->setObjectName(QStringLiteral("iconGridScrollArea"));
    m_scrollArea->setMaximumHeight(maximumGridHeight);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);
    column->addLayout(header);
    column->addWidget(m_scrollArea, 1);
    column->addStretch(0);

    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ThemeIconPreviewSheet::scheduleLoadingOfVisibleTiles);
    // The viewport reports changes of the visible size, the grid changes of its own size and
    // pending relayouts; either can bring tiles into range without any scrolling.
    m_scrollArea->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    setReport(report);
}

// Needs the sheet's layout in place, because a changed swatch is swapped through layout(). The
// call from the constructor skips that branch, as the swatch was just made from the same theme id.
void ThemeIconPreviewSheet::setReport(const ThemeResourceReport &report)
{
    if (m_swatches->seed() != report.theme.id) {
        auto *swatches = new ThemeSwatches(report.theme.id);
        swatches->setObjectName(m_swatches->objectName());
        swatches->setFixedSize(swatchSide, swatchSide);
        // replaceWidget also searches the nested header row. It hands back the old layout item,
        // which the caller must delete, and leaves the old widget alive, so that is deleted
        // separately.
        delete layout()->replaceWidget(m_swatches, swatches);
        delete m_swatches;
        m_swatches = swatches;
    }
    m_title->setText(titleText(report.theme));
    setWindowTitle(titleText(report.theme));
    // Tiles are matched by id. The second callable builds a tile and the third writes the same
    // four values into an existing one, so a value added to TileContent has to go into both.
    m_tiles.show(
        tileContents(report), [](const TileContent &tile) { return tile.id; },
        [](const TileContent &tile) {
            return new ThemeIconPreviewTile(tile.title, tile.subtitle, tile.imageURL, tile.makeImage);
        },
        [](ThemeIconPreviewTile *widget, const TileContent &tile) {
            widget->setContent(tile.title, tile.subtitle, tile.imageURL, tile.makeImage);
            return true;
        });
    // New or changed tiles have not been asked for their images yet, and a new report need not
    // cause a scroll or resize that would do it.
    scheduleLoadingOfVisibleTiles();
}

QList<ThemeIconPreviewSheet::TileContent> ThemeIconPreviewSheet::tileContents(const ThemeResourceReport &report)
{
    QList<TileContent> tiles;
    const IconTheme &theme = report.theme;
    // The report has already looked for each file on disk.
    QSet<QString> withAssets;
    for (const AppIconRecord &app : report.appsWithAssets)
        withAssets.insert(app.id);
    for (const AppIconRecord &app : report.installedApps) {
        // The prefixes keep the two kinds of key apart: an application id "a.b" gives "app:a.b"
        // and a package identifier "a.b" gives "asset:a.b", so equal identifiers cannot collide in
        // the keyed list.
        TileContent tile{QStringLiteral("app:") + app.id, app.name, {}, {}, {}};
        if (withAssets.contains(app.id)) {
            tile.subtitle = QStringLiteral("真实资源");
            tile.imageURL = theme.iconURL(app);
        } else {
            tile.subtitle = QStringLiteral("生成预览");
            // Captures the application and theme by value, since the tile may call this long after
            // the report has gone.
            tile.makeImage = [app, theme] {
                return ThemeIconRenderer().renderIcon(app, theme, generatedCanvasSize).largestBitmap();
            };
        }
        tiles.append(tile);
    }
    for (const ThemeIconAsset &asset : report.assetsWithoutInstalledApps) {
        TileContent tile{QStringLiteral("asset:") + asset.bundleIdentifier, asset.appName,
                         QStringLiteral("未安装"), {}, {}};
        if (theme.sourceDirectory)
            tile.imageURL = *theme.sourceDirectory + u'/' + asset.file;
        tiles.append(tile);
    }
    return tiles;
}

QList<ThemeIconPreviewTile *> ThemeIconPreviewSheet::tiles() const
{
    return m_tiles.widgets();
}

int ThemeIconPreviewSheet::columnCount() const
{
    const QMargins margins = m_gridLayout->contentsMargins();
    return m_gridLayout->columnCount(m_grid->width() - margins.left() - margins.right());
}

// A loading pass that runs while the sheet is hidden does nothing, so the one scheduled during
// construction may already be spent; showing the sheet needs its own.
void ThemeIconPreviewSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    scheduleLoadingOfVisibleTiles();
}

// The filter sees an event before the watched widget handles it, so tile positions are still the
// old ones here and loading can only be scheduled. The event is passed on, not consumed.
bool ThemeIconPreviewSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        scheduleLoadingOfVisibleTiles();
    return QDialog::eventFilter(watched, event);
}

// Several triggers before the event loop turns again cost one pass. The timer is bound to the
// sheet, so it does not fire once the sheet is destroyed.
void ThemeIconPreviewSheet::scheduleLoadingOfVisibleTiles()
{
    // After the grid has placed its tiles: before that they all sit at the top.
    if (m_loadScheduled)
        return;
    m_loadScheduled = true;
    QTimer::singleShot(0, this, &ThemeIconPreviewSheet::loadVisibleTiles);
}

void ThemeIconPreviewSheet::loadVisibleTiles()
{
    // Cleared before the visibility check: left set on the early return, it would block each later
    // request, including the one from showEvent.
    m_loadScheduled = false;
    if (!isVisible())
        return;
    const QWidget *viewport = m_scrollArea->viewport();
    // One screenful ahead in each direction, so scrolling meets images already there.
    const QRect visible = viewport->rect().translated(-m_grid->pos());
    // The grid's position is negative when scrolled, so negating it gives the visible area in the
    // tiles' own coordinates. With a viewport 500 high and the grid at y = -800, visible starts at
    // 800 and near covers 500 more on both sides, from 300 up to 1800.
    const QRect near = visible.adjusted(0, -visible.height(), 0, visible.height());
    for (ThemeIconPreviewTile *tile : m_tiles.widgets()) {
        // Tiles that stay near are asked again on every pass, so startLoading has to bear repeated
        // calls.
        if (tile->isVisible() && tile->geometry().intersects(near))
            tile->startLoading();
    }
}

} // namespace sorvella

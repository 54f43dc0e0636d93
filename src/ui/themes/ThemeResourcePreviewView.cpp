/*
 * Presents one theme: a header with its identity, actions and counts, above a scrolling column of
 * resource sections. The make methods build the widgets once, mostly empty, and setReport fills
 * them, both at construction and for each later report. The actions pass the current theme to the
 * application state, except the icon preview, which the view opens and owns itself. While that
 * preview is open it receives every report the view receives, and its ending in any way runs
 * through the dialog's finished signal, where the view lets go of it.
 */
#include "ui/themes/ThemeResourcePreviewView.h"

#include "state/AppState.h"
#include "ui/kit/AdaptiveGridLayout.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/kit/VerticalScrollArea.h"
#include "ui/kit/Band.h"
#include "ui/themes/NamedWidget.h"
#include "ui/themes/ResourceSection.h"
#include "ui/themes/ThemeIconPreviewSheet.h"
#include "ui/themes/UninstalledAssetsSection.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

constexpr int swatchSide = 96;

// Serves both the first swatch and its later replacement, so the two share object name and size.
ThemeSwatches *swatchesFor(const IconTheme &theme)
{
    auto *swatches = new ThemeSwatches(theme.id);
    swatches->setObjectName(QStringLiteral("themeSwatches"));
    swatches->setFixedSize(swatchSide, swatchSide);
    return swatches;
}

CompactMetricCard *metricCard(const QString &label, const QString &objectName)
{
    return named(new CompactMetricCard(QString(), label), objectName);
}

StyledButton *button(const ButtonStyle &style, const QString &text, const QString &objectName)
{
    return named(new StyledButton(style, text), objectName);
}

} // namespace

// The report is stored before the body runs because makeHeader and makeSections already read the
// theme from m_report. setReport comes last, since it writes to widgets those two create.
ThemeResourcePreviewView::ThemeResourcePreviewView(AppState *state, const ThemeResourceReport &report,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_report(report)
{
    setObjectName(QStringLiteral("themeResourcePreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(makeSections(), 1);
    setReport(report);
}

// Creates the labels and metric cards without text or values and keeps pointers to them for
// setReport. The returned band gets its parent when the caller adds it to the column.
QWidget *ThemeResourcePreviewView::makeHeader()
{
    auto *header = new Band;
    header->setObjectName(QStringLiteral("previewHeader"));

    m_swatches = swatchesFor(m_report.theme);
    m_name = new ElidedLabel(QString(), systemFont(18, QFont::Bold), {}, 0);
    m_name->setObjectName(QStringLiteral("themeName"));
    m_subtitle = new ElidedLabel(QString(), systemFont(13), DesignToken::muted(), 0);
    m_subtitle->setObjectName(QStringLiteral("themeSubtitle"));
    m_source = new ElidedLabel(QString(), systemFont(12, QFont::DemiBold), DesignToken::primaryText(), 0);
    m_source->setObjectName(QStringLiteral("themeSource"));

    auto *identityTexts = new QVBoxLayout;
    identityTexts->setContentsMargins(0, 0, 0, 0);
    identityTexts->setSpacing(6);
    identityTexts->addWidget(m_name);
    identityTexts->addWidget(m_subtitle);
    identityTexts->addWidget(m_source);
    identityTexts->addStretch(1);

    auto *identity = new QHBoxLayout;
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(12);
    identity->addWidget(m_swatches, 0, Qt::AlignTop);
    identity->addLayout(identityTexts, 1);

    auto *preview = button(SecondaryButtonStyle(), QStringLiteral("预览图标"), QStringLiteral("previewIconsButton"));
    auto *apply = button(PrimaryButtonStyle(), QStringLiteral("应用主题"), QStringLiteral("applyThemeButton"));
    auto *exportButton = button(SecondaryButtonStyle(), QStringLiteral("导出"), QStringLiteral("exportThemeButton"));
    auto *reveal = button(SecondaryButtonStyle(), QStringLiteral("打开主题包"), QStringLiteral("revealPackageButton"));
    connect(preview, &QPushButton::clicked, this, &ThemeResourcePreviewView::showIconPreview);
    // These handlers read m_report at the time of the click instead of capturing a theme, so after
    // setReport the same buttons act on the new theme.
    connect(apply, &QPushButton::clicked, this, [this] { m_state->prepareThemeApplication(m_report.theme); });
    connect(exportButton, &QPushButton::clicked, this, [this] { m_state->exportTheme(m_report.theme); });
    connect(reveal, &QPushButton::clicked, this, [this] { m_state->revealThemePackage(m_report.theme); });

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    for (StyledButton *action : {preview, apply, exportButton, reveal})
        actions->addWidget(action, 0, Qt::AlignVCenter);
    actions->addStretch(1);

    m_installed = metricCard(QStringLiteral("本机匹配"), QStringLiteral("installedMetric"));
    m_realAssets = metricCard(QStringLiteral("真实资源"), QStringLiteral("realAssetMetric"));
    m_missingAssets = metricCard(QStringLiteral("缺失图标"), QStringLiteral("missingAssetMetric"));
    m_uninstalledAssets = metricCard(QStringLiteral("未安装资源"), QStringLiteral("uninstalledAssetMetric"));
    auto *metricsHolder = new QWidget;
    metricsHolder->setObjectName(QStringLiteral("metricGrid"));
    // Four cards of 120 with three gaps of 10 need 510 pixels in one row. A narrower header wraps
    // them into more rows, so the height depends on the width, which the size policy below also
    // declares.
    auto *metrics = new AdaptiveGridLayout(120, metricsHolder);
    metrics->setColumnSpacing(10);
    metrics->setRowSpacing(10);
    metrics->setCellAlignment(Qt::AlignCenter);
    for (CompactMetricCard *card : {m_installed, m_realAssets, m_missingAssets, m_uninstalledAssets})
        metrics->addWidget(card);
    QSizePolicy gridPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gridPolicy.setHeightForWidth(true);
    metricsHolder->setSizePolicy(gridPolicy);

    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(10);
    rows->addLayout(identity);
    rows->addLayout(actions);
    rows->addWidget(metricsHolder);
    return header;
}

// The sections start with empty lists and only the current theme; setReport gives them their
// applications and assets.
QWidget *ThemeResourcePreviewView::makeSections()
{
    m_withAssets = new ResourceSection(
        QStringLiteral("有真实图标资源"), QStringLiteral("这些应用会直接使用主题包里的图标。"),
        QStringLiteral("当前主题没有命中任何真实资源。"), {}, QStringLiteral("真实资源"), CompatibilityStatus::supported,
        true, m_report.theme);
    m_withAssets->setObjectName(QStringLiteral("appsWithAssetsSection"));
    m_missing = new ResourceSection(
        QStringLiteral("缺失图标列表"),
        QStringLiteral("这些应用已安装且被主题支持，但主题包没有提供资源；应用主题时会使用占位生成。"),
        QStringLiteral("没有缺失项，这套主题覆盖得很完整。"), {}, QStringLiteral("占位生成"),
        CompatibilityStatus::mayNeedRefresh, false, m_report.theme);
    m_missing->setObjectName(QStringLiteral("appsMissingAssetsSection"));
    m_uninstalled = new UninstalledAssetsSection({});

    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(18, 18, 18, 18);
    sections->setSpacing(14);
    sections->addWidget(m_withAssets);
    sections->addWidget(m_missing);
    sections->addWidget(m_uninstalled);
    // Takes up the spare height, so short sections stay at the top instead of spreading out.
    sections->addStretch(1);
    auto *area = new VerticalScrollArea(content);
    area->setObjectName(QStringLiteral("sectionsScrollArea"));
    return area;
}

// Updates the existing widgets instead of rebuilding the view; only the swatch is replaced, and
// only when the theme id differs from the one it was made with.
void ThemeResourcePreviewView::setReport(const ThemeResourceReport &report)
{
    m_report = report;
    const IconTheme &theme = report.theme;
    if (m_swatches->seed() != theme.id) {
        ThemeSwatches *swatches = swatchesFor(theme);
        // The swatch sits in the header band's layout, so the search must start there: the view's
        // own layout holds the band as a widget, and replaceWidget descends into nested layouts
        // but not into child widgets. The returned item and the old swatch are two objects, and
        // each needs its own delete.
        delete m_swatches->parentWidget()->layout()->replaceWidget(m_swatches, swatches);
        delete m_swatches;
        m_swatches = swatches;
    }
    m_name->setText(theme.name);
    m_subtitle->setText(theme.subtitle);
    m_source->setText(sourceText(theme));
    m_installed->setValue(QString::number(report.installedCount()));
    m_realAssets->setValue(QString::number(report.realAssetCount()));
    m_missingAssets->setValue(QString::number(report.missingAssetCount()));
    m_uninstalledAssets->setValue(QString::number(report.uninstalledAssetCount()));
    m_withAssets->setContent(report.appsWithAssets, theme);
    m_missing->setContent(report.appsMissingAssets, theme);
    m_uninstalled->setAssets(report.assetsWithoutInstalledApps);
    // Keeps an open preview on the same report as the view behind it.
    if (m_iconPreview)
        m_iconPreview->setReport(report);
}

QString ThemeResourcePreviewView::sourceText(const IconTheme &theme)
{
    if (!theme.sourceDirectory)
        return QStringLiteral("内置主题，会使用程序生成图标");
    // cleanPath drops a trailing slash first: "/packs/Mint/" becomes "/packs/Mint" and yields
    // "Mint", whereas fileName on the uncleaned path would be empty.
    return QStringLiteral("导入主题包：") + QFileInfo(QDir::cleanPath(*theme.sourceDirectory)).fileName();
}

// Null while no preview is open. The conversion from QPointer needs the sheet's full type, which
// the header only forward-declares.
ThemeIconPreviewSheet *ThemeResourcePreviewView::iconPreviewSheet() const
{
    return m_iconPreview;
}

void ThemeResourcePreviewView::showIconPreview()
{
    // At most one preview exists at a time; asking again while it is open changes nothing.
    if (m_iconPreview)
        return;
    // The sheet is a child of this view, so the view outlives it and the captured pointer stays
    // valid for the callback.
    m_iconPreview = new ThemeIconPreviewSheet(m_report, [this] { closeIconPreview(); }, this);
    // Closed by its button, Esc or the window's close button alike.
    connect(m_iconPreview, &QDialog::finished, this, [this] {
        // Deletion is deferred because this runs inside a signal of the sheet, often beneath its
        // own close button's click; deleting it here would destroy objects still on the call
        // stack. The pointer is cleared at once, so a new preview can open before the old one is
        // gone.
        if (m_iconPreview)
            m_iconPreview->deleteLater();
        m_iconPreview = nullptr;
    });
    // Returns immediately, unlike exec(), so the view keeps handling new reports while the sheet
    // is up. The finished handler is connected beforehand and does the cleanup.
    m_iconPreview->open();
}

// Only rejects the dialog. That emits finished, whose handler releases the sheet, so the close
// button takes the same path as Esc.
void ThemeResourcePreviewView::closeIconPreview()
{
    if (m_iconPreview)
        m_iconPreview->reject();
}

// Fills the whole widget with the detail colour; the header and the sections are children and
// paint on top of it.
void ThemeResourcePreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::detail());
}

} // namespace sorvella

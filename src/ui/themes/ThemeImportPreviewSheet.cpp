/*
 * Asks for confirmation of a theme import and shows how the package matches the installed
 * applications. The sheet keeps its own copy of the theme, and both the counts and the
 * confirmation use that copy. The two buttons only call the application state, which carries out
 * the answer. The three numbers come from a report the state produces, once at construction and
 * again on each appsChanged signal.
 */
#include "ui/themes/ThemeImportPreviewSheet.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DetailSurface.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"
#include "ui/themes/NamedWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sorvella {

// The theme is moved into m_theme, so the body must read the member and not the emptied parameter.
// The metric cards start without a value, and the refreshCounts call at the end fills them. The
// state is kept as a plain pointer and must outlive the sheet.
ThemeImportPreviewSheet::ThemeImportPreviewSheet(AppState *state, IconTheme theme, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_theme(std::move(theme))
    , m_installed(named(new CompactMetricCard(QString(), QStringLiteral("本机匹配")), QStringLiteral("installedMetric")))
    , m_realAssets(named(new CompactMetricCard(QString(), QStringLiteral("真实资源")), QStringLiteral("realAssetMetric")))
    , m_missingAssets(
          named(new CompactMetricCard(QString(), QStringLiteral("缺失资源")), QStringLiteral("missingAssetMetric")))
{
    setObjectName(QStringLiteral("themeImportPreviewSheet"));
    setWindowTitle(QStringLiteral("导入主题包"));
    setFixedSize(sheetWidth, sheetHeight);
    useDetailSurface(this);

    auto *heading = named(new ElidedLabel(QStringLiteral("导入主题包"), systemFont(20, QFont::Bold), {}, 0),
                          QStringLiteral("sheetTitle"));
    auto *name = named(new ElidedLabel(m_theme.name, systemFont(14, QFont::DemiBold), {}, 0), QStringLiteral("themeName"));
    auto *subtitle = named(new ElidedLabel(m_theme.subtitle, systemFont(12), DesignToken::muted(), 0),
                           QStringLiteral("themeSubtitle"));
    auto *cancel = named(new StyledButton(SecondaryButtonStyle(), QStringLiteral("取消")), QStringLiteral("cancelButton"));
    auto *confirm =
        named(new StyledButton(PrimaryButtonStyle(), QStringLiteral("确认导入")), QStringLiteral("confirmImportButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { m_state->cancelThemeImport(); });
    connect(confirm, &QPushButton::clicked, this, [this] {
        // Named so that it lives until the end of the handler and spans the whole import call; an
        // unnamed temporary would be gone before the import began.
        const WaitCursor busy;
        m_state->confirmThemeImport(m_theme);
    });

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(heading);
    texts->addWidget(name);
    texts->addWidget(subtitle);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addLayout(texts, 1);
    header->addWidget(cancel, 0, Qt::AlignVCenter);

    auto *metrics = new QHBoxLayout;
    metrics->setContentsMargins(0, 0, 0, 0);
    metrics->setSpacing(10);
    for (CompactMetricCard *card : {m_installed, m_realAssets, m_missingAssets})
        metrics->addWidget(card);

    auto *note = new ElidedLabel(QStringLiteral("确认后会复制主题包到 Sorvella 的主题目录，不会立即修改任何应用图标。"),
                                 systemFont(12), DesignToken::muted(), 0);
    note->setObjectName(QStringLiteral("importNote"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(confirm);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(16);
    content->addLayout(header);
    content->addLayout(metrics);
    content->addWidget(note);
    content->addLayout(buttons);

    // The content stands centred in the fixed frame.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(20, 20, 20, 20);
    frame->addStretch(1);
    // The widgets were added to layouts that belonged to no widget yet. Joining the frame, which
    // is installed on the sheet, makes the sheet their parent and owner.
    frame->addLayout(content);
    frame->addStretch(1);

    // The counts follow the scanned applications and the package's files.
    connect(state, &AppState::appsChanged, this, &ThemeImportPreviewSheet::refreshCounts);
    // The signal only announces later changes, so the first numbers need a direct call. It comes
    // last because the cards and the state pointer must be ready.
    refreshCounts();
}

// Takes all three numbers from one fresh report, so they describe the same moment and cannot
// disagree with each other.
void ThemeImportPreviewSheet::refreshCounts()
{
    const ThemeResourceReport report = m_state->resourceReport(m_theme);
    m_installed->setValue(QString::number(report.installedCount()));
    m_realAssets->setValue(QString::number(report.realAssetCount()));
    m_missingAssets->setValue(QString::number(report.missingAssetCount()));
}

} // namespace sorvella

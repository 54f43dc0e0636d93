/*
 * Shows the state's selected application in a fixed-width column, or an empty-state view when
 * there is none. The constructor builds both once and puts them in the same layout; refresh() then
 * shows one and hides the other. Both state signals lead to refresh(), which reads the selection
 * anew and passes the record to the preview, compatibility and action sections. The themes section
 * takes no data, so no pointer to it is kept.
 */
#include "ui/main/AppDetailView.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/Rule.h"
#include "ui/main/AppDetailSections.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

AppDetailView::AppDetailView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_empty(new EmptyStateView(QStringLiteral("选择一个应用"), QStringLiteral("扫描完成后，在左侧列表中选择应用查看详情。")))
    , m_scroll(new VerticalScrollArea)
    , m_preview(new AppPreviewSection)
    , m_compatibility(new CompatibilitySection)
    , m_actions(new ActionSection(state))
{
    setObjectName(QStringLiteral("appDetail"));
    setFixedWidth(columnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_empty->setObjectName(QStringLiteral("appDetailEmptyState"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("appDetailContent"));
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(16);
    sections->addWidget(m_preview);
    sections->addWidget(new Rule(Qt::Horizontal));
    sections->addWidget(m_compatibility);
    sections->addWidget(new Rule(Qt::Horizontal));
    sections->addWidget(m_actions);
    sections->addWidget(new Rule(Qt::Horizontal));
    sections->addWidget(new RecommendedThemesSection);
    // Takes up spare height below the last section, so a tall window does not spread the sections
    // apart.
    sections->addStretch(1);

    m_scroll->setObjectName(QStringLiteral("appDetailScroll"));
    // No Tab stop that would draw and say nothing: Tab reaches the pane's
    // buttons, and the column scrolls to each.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The column's own fill shows through the scroll area.
    m_scroll->setContent(content);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_empty);
    column->addWidget(m_scroll);

    connect(m_state, &AppState::appsChanged, this, &AppDetailView::refresh);
    connect(m_state, &AppState::selectedAppIDChanged, this, &AppDetailView::refresh);
    // Neither signal has fired yet, so the first content is fetched here. It must follow the
    // addWidget calls above: they give both views a parent, and showing a widget without one would
    // open it as a window of its own.
    refresh();
}

void AppDetailView::refresh()
{
    const std::optional<AppIconRecord> app = m_state->selectedApp();
    m_empty->setVisible(!app);
    m_scroll->setVisible(app.has_value());
    // With nothing selected the sections keep the previous application's data, hidden with the
    // scroll area; they are filled again before the next paint shows them.
    if (!app)
        return;
    m_preview->setApp(*app);
    m_compatibility->setApp(*app);
    m_actions->setApp(*app);
}

void AppDetailView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::detail());
    // A line one unit wide down the left edge, drawn after the background fill, which would
    // otherwise cover it.
    painter.fillRect(QRectF(0, 0, 1.0, height()), DesignToken::line());
}

} // namespace sorvella

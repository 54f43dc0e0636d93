/*
 * Draws the row of filter chips and keeps it in step with the application state. A click only sets
 * the filter in the state; the accent moves when the state signals the change back, so a filter
 * set elsewhere shows the same way. Counts and accent are refreshed by separate functions, and
 * both run once at construction because the signals report later changes only.
 */
#include "ui/main/FilterBarView.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

constexpr int chipHeight = 30;
constexpr int chipPadding = 10;

// Gives each chip a distinct object name from the raw text of its status; the chip without a
// status ends in "all".
QString chipObjectName(const std::optional<CompatibilityStatus> &filter)
{
    return QStringLiteral("filterChip_") + (filter ? rawText(*filter) : QStringLiteral("all"));
}

} // namespace

FilterButton::FilterButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Half the height, 15, makes the focus ring follow the round ends of the capsule.
    FocusRing::attach(this, chipHeight / 2.0);
}

void FilterButton::setActive(bool active)
{
    // showActive calls this for every chip, so those whose state stays the same skip the repaint.
    if (active == m_active)
        return;
    m_active = active;
    update();
}

QFont FilterButton::titleFont()
{
    return systemFont(12, QFont::Bold);
}

QColor FilterButton::activeOutline()
{
    static const QColor value = QColor::fromRgbF(0.53f, 0.86f, 0.82f, 1.0f);
    return value;
}

QSize FilterButton::sizeHint() const
{
    // The text width is rounded up so that a fraction of a pixel doesn't cause eliding: a text of
    // 40.2 gives 41 + 20 = 61. The font must be the one paintEvent draws with, hence the shared
    // titleFont.
    return {qCeil(QFontMetricsF(titleFont()).horizontalAdvance(text())) + 2 * chipPadding, chipHeight};
}

QSize FilterButton::minimumSizeHint() const
{
    return sizeHint();
}

// Replaces the style's button drawing completely. The order matters: the fill comes first, then
// the text, and the outline last so that it isn't covered.
void FilterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(rect());
    painter.fillPath(Shapes::capsule(area), m_active ? DesignToken::primaryWeak() : StandardColor::white());

    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(m_active ? DesignToken::primaryText() : DesignToken::muted());
    // drawText takes the baseline, not the top. With a height of 30, a font height of 18 and an
    // ascent of 14, the baseline is at 6 + 14 = 20.
    const qreal baseline = (area.height() - metrics.height()) / 2.0 + metrics.ascent();
    painter.drawText(QPointF(chipPadding, baseline),
                     metrics.elidedText(text(), Qt::ElideRight, area.width() - 2 * chipPadding));

    painter.setPen(QPen(m_active ? activeOutline() : DesignToken::line(), 1.0));
    painter.setBrush(Qt::NoBrush);
    // A line one pixel wide is centred on its path, so the path is moved in by half a pixel to
    // keep the whole stroke inside the widget.
    painter.drawPath(Shapes::capsule(area.adjusted(0.5, 0.5, -0.5, -0.5)));
}

FilterBarView::FilterBarView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("filterBar"));
    m_chips = {
        {QStringLiteral("全部 "), std::nullopt},
        {QStringLiteral("可替换 "), CompatibilityStatus::supported},
        {QStringLiteral("需要权限 "), CompatibilityStatus::needsPermission},
        {QStringLiteral("系统保护 "), CompatibilityStatus::systemProtected},
        {QStringLiteral("可能需刷新 "), CompatibilityStatus::mayNeedRefresh},
    };

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);
    row->setSpacing(8);
    for (Chip &chip : m_chips) {
        chip.button = new FilterButton(chip.label, this);
        chip.button->setObjectName(chipObjectName(chip.filter));
        // The lambda outlives the loop, so it captures a copy of the filter and not the loop's
        // reference.
        const std::optional<CompatibilityStatus> filter = chip.filter;
        connect(chip.button, &QPushButton::clicked, this, [this, filter] { m_state->setSelectedFilter(filter); });
        row->addWidget(chip.button);
    }
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The counts follow the applications only; the filter only moves the accent.
    connect(m_state, &AppState::appsChanged, this, &FilterBarView::showCounts);
    connect(m_state, &AppState::selectedFilterChanged, this, &FilterBarView::showActive);
    showCounts();
    showActive();
}

int FilterBarView::count(CompatibilityStatus status) const
{
    const QList<AppIconRecord> apps = m_state->apps();
    return int(std::count_if(apps.cbegin(), apps.cend(),
                             [status](const AppIconRecord &app) { return app.compatibility == status; }));
}

void FilterBarView::showCounts()
{
    for (const Chip &chip : std::as_const(m_chips)) {
        // The chip without a filter shows the total; the others count their own status.
        const qsizetype number = chip.filter ? count(*chip.filter) : m_state->apps().size();
        const QString text = chip.label + QString::number(number);
        // The size hint depends on the text, so going from 9 to 10 needs a new layout. An
        // unchanged count causes none.
        if (chip.button->text() != text) {
            chip.button->setText(text);
            chip.button->updateGeometry();
        }
    }
}

void FilterBarView::showActive()
{
    const std::optional<CompatibilityStatus> active = m_state->selectedFilter();
    // Two empty optionals compare equal, so the first chip is active when no filter is set.
    for (const Chip &chip : std::as_const(m_chips))
        chip.button->setActive(chip.filter == active);
}

void FilterBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = StandardColor::white();
    fill.setAlphaF(0.58f);
    painter.fillRect(rect(), fill);
    painter.fillRect(QRectF(0, height() - 1.0, width(), 1.0), DesignToken::line());
}

} // namespace sorvella

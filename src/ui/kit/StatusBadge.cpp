/*
 * Draws a compatibility status as text on a filled capsule. The static functions need only a
 * status and a rectangle or width, so an item delegate can measure and paint badges without
 * creating a widget; the widget's size hint and paint event go through the same functions with its
 * stored status. One font serves measuring, eliding and painting, which keeps the computed width
 * true to what is drawn.
 */
#include "ui/kit/StatusBadge.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace sorvella {

StatusBadge::StatusBadge(CompatibilityStatus status, QWidget *parent)
    : QWidget(parent)
    , m_status(status)
{
    // Maximum lets a layout squeeze the badge below its hint, down to minimumSizeHint(), but not
    // stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(badgeHeight);
    setAccessibleName(title(status));
}

void StatusBadge::setStatus(CompatibilityStatus status)
{
    m_status = status;
    setAccessibleName(title(status));
    updateGeometry();
    update();
}

QFont StatusBadge::titleFont()
{
    return systemFont(12, QFont::Bold);
}

QColor StatusBadge::textColor(CompatibilityStatus status)
{
    switch (status) {
    case CompatibilityStatus::supported:
    case CompatibilityStatus::mayNeedRefresh:
        return DesignToken::primaryText();
    case CompatibilityStatus::systemProtected:
        return DesignToken::danger();
    case CompatibilityStatus::needsPermission:
    case CompatibilityStatus::unknown:
        return DesignToken::warning();
    }
    return DesignToken::warning();
}

QColor StatusBadge::fillColor(CompatibilityStatus status)
{
    switch (status) {
    case CompatibilityStatus::supported:
    case CompatibilityStatus::mayNeedRefresh:
        return DesignToken::primaryWeak();
    case CompatibilityStatus::systemProtected:
        return DesignToken::dangerWeak();
    case CompatibilityStatus::needsPermission:
    case CompatibilityStatus::unknown:
        return DesignToken::warningWeak();
    }
    return DesignToken::warningWeak();
}

QSize StatusBadge::naturalSize(CompatibilityStatus status)
{
    const QFontMetricsF metrics(titleFont());
    // Rounding up before padding leaves the title its full advance: 40.3 becomes 41 + 2 * 8 = 57,
    // and shownTitle() at 57 has 41 to fit it in, so nothing is cut.
    return {qCeil(metrics.horizontalAdvance(title(status))) + 2 * horizontalPadding, badgeHeight};
}

QString StatusBadge::shownTitle(CompatibilityStatus status, qreal width)
{
    return QFontMetricsF(titleFont()).elidedText(title(status), Qt::ElideRight, width - 2 * horizontalPadding);
}

void StatusBadge::paint(QPainter &painter, const QRectF &rect, CompatibilityStatus status)
{
    // The painter may be a delegate's, shared with other drawing, so the clip, font, pen and hints
    // set here must be undone.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath shape = Shapes::capsule(rect);
    painter.fillPath(shape, fillColor(status));
    painter.setClipPath(shape);
    const QFont textFont = titleFont();
    const QFontMetricsF metrics(textFont);
    painter.setFont(textFont);
    painter.setPen(textColor(status));
    // drawText() at a point takes the baseline: in a rect 24 high, a font 14 high with ascent 11
    // gives 5 + 11 = 16.
    const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2.0 + metrics.ascent();
    painter.drawText(QPointF(rect.left() + horizontalPadding, baseline), shownTitle(status, rect.width()));
    painter.restore();
}

QSize StatusBadge::sizeHint() const
{
    return naturalSize(m_status);
}

QSize StatusBadge::minimumSizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // Room for the ellipsis alone between the paddings.
    return {qCeil(metrics.horizontalAdvance(QString(QChar(0x2026)))) + 2 * horizontalPadding, badgeHeight};
}

void StatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_status);
}

} // namespace sorvella

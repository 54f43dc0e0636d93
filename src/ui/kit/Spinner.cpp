/*
 * Draws a ring of fading spokes and turns it with a timer. Showing the widget starts the timer and
 * hiding stops it, so a hidden spinner causes no wakeups. Each tick advances m_step and asks for a
 * repaint, and paintEvent derives every spoke's opacity from that step alone.
 */
#include "ui/kit/Spinner.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"

#include <QPainter>
#include <QTimerEvent>

namespace sorvella {

namespace {

// Twelve steps of 80 ms make one turn in 960 ms.
constexpr int spokeCount = 12;
constexpr int stepMilliseconds = 80;

} // namespace

Spinner::Spinner(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    markDecorative(this);
}

QSize Spinner::sizeHint() const
{
    return {18, 18};
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(DesignToken::muted(), qMax(1.0, side / 10.0), Qt::SolidLine, Qt::RoundCap);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        // The newest spoke is solid, the ones behind it fade out.
        const int age = (m_step - spoke + spokeCount) % spokeCount;
        QColor colour = pen.color();
        // Age 0 gives opacity 1.0 and age 11, the oldest, gives 0.25, so no spoke vanishes.
        colour.setAlphaF(1.0f - 0.75f * float(age) / float(spokeCount - 1));
        QPen spokePen = pen;
        spokePen.setColor(colour);
        painter.setPen(spokePen);
        // Without save and restore the rotations would add up from spoke to spoke.
        painter.save();
        painter.rotate(360.0 * spoke / spokeCount);
        // Ends half a pen width early to leave room for the round cap: at side 18 the pen is 1.8
        // wide, so the line stops at 8.1 and the cap reaches 9.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -(outer - pen.widthF() / 2.0)));
        painter.restore();
    }
}

void Spinner::showEvent(QShowEvent *event)
{
    m_timer.start(stepMilliseconds, this);
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void Spinner::timerEvent(QTimerEvent *event)
{
    // Other timers on this object belong to the base class.
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_step = (m_step + 1) % spokeCount;
    update();
}

} // namespace sorvella

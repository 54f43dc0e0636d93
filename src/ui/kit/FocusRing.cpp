#include "ui/kit/FocusRing.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

// Whole pixels of room for the ring on every side.
constexpr int overlayMargin = int(FocusRing::width);

// Whether focus that arrives for this reason came from the keyboard; unset
// when it only returns (the window active again, a menu closed).
std::optional<bool> cameFromKeyboard(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::NoFocusReason:
        return std::nullopt;
    default:
        return false;
    }
}

// The widget the ring of a control is drawn on: the nearest window or scroll
// area viewport above it, so that no parent's edge cuts the ring off.
QWidget *ringHost(QWidget *control)
{
    QWidget *host = control->parentWidget();
    while (host && !host->isWindow()) {
        const auto *area = qobject_cast<QAbstractScrollArea *>(host->parentWidget());
        if (area && area->viewport() == host)
            break;
        host = host->parentWidget();
    }
    return host;
}

} // namespace

// Draws the ring of one control, above it on the host, following it as it
// and the widgets between it and the host move.
class FocusRing::Overlay final : public QWidget
{
public:
    Overlay(QWidget *control, QWidget *host, qreal cornerRadius)
        : QWidget(host)
        , m_control(control)
        , m_cornerRadius(cornerRadius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoChildEventsForParent);
        setFocusPolicy(Qt::NoFocus);
        markDecorative(this);
        for (QWidget *between = control->parentWidget(); between && between != host;
             between = between->parentWidget())
            between->installEventFilter(this);
        follow();
        raise();
        show();
    }

    void follow()
    {
        const QRect placed(m_control->mapTo(parentWidget(), QPoint(0, 0)), m_control->size());
        setGeometry(placed.adjusted(-overlayMargin, -overlayMargin, overlayMargin, overlayMargin));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follow();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FocusRing::paint(painter, QRectF(overlayMargin, overlayMargin, m_control->width(), m_control->height()),
                         m_cornerRadius);
    }

private:
    QWidget *m_control;
    qreal m_cornerRadius;
};

QColor FocusRing::colour()
{
    QColor ring = DesignToken::primary();
    ring.setAlphaF(float(opacity));
    return ring;
}

FocusRing::FocusRing(QWidget *control, std::optional<qreal> cornerRadius)
    : QObject(control)
    , m_control(control)
    , m_cornerRadius(cornerRadius)
{
    control->installEventFilter(this);
    // A scroll area's clicks land on its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        area->viewport()->installEventFilter(this);
}

// The ring lies on another widget: it goes with its control.
FocusRing::~FocusRing()
{
    delete m_overlay;
}

void FocusRing::attach(QWidget *control, qreal cornerRadius)
{
    new FocusRing(control, cornerRadius);
}

void FocusRing::track(QWidget *control)
{
    new FocusRing(control, std::nullopt);
}

const FocusRing *FocusRing::of(const QWidget *control)
{
    return control->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly);
}

bool FocusRing::isShown(const QWidget *control)
{
    const FocusRing *ring = of(control);
    return ring && ring->shownNow();
}

bool FocusRing::shownNow() const
{
    return m_fromKeyboard && m_control->hasFocus();
}

void FocusRing::paint(QPainter &painter, const QRectF &shape, qreal cornerRadius)
{
    const qreal half = width / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Shapes::roundedRect(shape.adjusted(-half, -half, half, half), cornerRadius + half));
    painter.restore();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == m_control) {
            m_fromKeyboard = cameFromKeyboard(static_cast<QFocusEvent *>(event)->reason()).value_or(m_fromKeyboard);
            refresh();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_control)
            refresh();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_fromKeyboard = false;
        refresh();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_control && m_overlay)
            m_overlay->follow();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (watched == m_control) {
            delete m_overlay;
            refresh();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusRing::refresh()
{
    if (!m_cornerRadius) {
        auto *area = qobject_cast<QAbstractScrollArea *>(m_control);
        (area ? area->viewport() : m_control)->update();
        return;
    }
    if (!shownNow() || !m_control->isVisible()) {
        delete m_overlay;
        return;
    }
    if (QWidget *host = m_overlay ? nullptr : ringHost(m_control))
        m_overlay = new Overlay(m_control, host, *m_cornerRadius);
}

} // namespace sorvella

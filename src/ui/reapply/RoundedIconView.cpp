/*
 * Paints an application icon into a fixed square with rounded corners, and repaints on setIcon
 * only when the icon differs.
 */
#include "ui/reapply/RoundedIconView.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QtMath>

namespace sorvella {

RoundedIconView::RoundedIconView(const IconImage &icon, int side, qreal cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_cornerRadius(cornerRadius)
{
    setFixedSize(side, side);
    markDecorative(this);
}

void RoundedIconView::setIcon(const IconImage &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

void RoundedIconView::paintEvent(QPaintEvent *)
{
    // Without a bitmap nothing is drawn, but the widget still takes up its square in the layout.
    if (m_icon.isNull() || !m_icon.hasBitmap())
        return;
    const QRectF box(rect());
    // The size asked for is in device pixels, rounded up: a side of 30 at a ratio of 1.5 asks for
    // 45.
    const QImage bitmap = m_icon.bestBitmap(qCeil(box.width() * devicePixelRatioF()));
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipPath(Shapes::roundedRect(box, m_cornerRadius));
    painter.drawImage(box, bitmap);
}

} // namespace sorvella

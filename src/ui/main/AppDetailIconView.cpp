/*
 * Paints an icon from a pixmap rendered on demand: setIcon only drops the old pixmap, and the next
 * paint builds the new one.
 */
#include "ui/main/AppDetailIconView.h"

#include "ui/kit/DecorativeAccessibility.h"

#include <QPainter>

namespace sorvella {

AppDetailIconView::AppDetailIconView(QSize size, qreal cornerRadius, IconScaling scaling, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
    , m_scaling(scaling)
{
    setFixedSize(size);
    markDecorative(this);
}

void AppDetailIconView::setIcon(const IconImage &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    m_pixmap = QPixmap();
    update();
}

void AppDetailIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The ratio check renders again after a move to another screen, say from ratio 1 to 2, where
    // the kept pixmap would have the wrong pixel size.
    if (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio)
        m_pixmap = iconPixmap(m_icon, QSizeF(size()), m_cornerRadius, ratio, m_scaling);
    painter.drawPixmap(QPointF(0, 0), m_pixmap);
}

} // namespace sorvella

/*
 * Paints a plain background strip for a screen region, with each part optional.
 */
#include "ui/themes/Band.h"

#include "ui/kit/DesignToken.h"

#include <QPainter>

namespace sorvella {

Band::Band(const QColor &fill, bool bottomRule, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_bottomRule(bottomRule)
{
}

void Band::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A default QColor is invalid, so such a band leaves its parent visible.
    if (m_fill.isValid())
        painter.fillRect(rect(), m_fill);
    if (m_bottomRule)
        painter.fillRect(QRect(0, height() - 1, width(), 1), DesignToken::line());
}

} // namespace sorvella

/*
 * Paints a one-unit line along the widget's bottom row; child widgets that reach that row cover
 * it.
 */
#include "ui/kit/Band.h"

#include "ui/kit/DesignToken.h"

#include <QPainter>

namespace sorvella {

Band::Band(QWidget *parent)
    : QWidget(parent)
{
}

void Band::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), DesignToken::line());
}

} // namespace sorvella

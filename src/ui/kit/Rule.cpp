/*
 * Draws a line by fixing one side of the widget at 1 and filling its whole rectangle. The
 * orientation matters only in the constructor, so painting is the same for both.
 */
#include "ui/kit/Rule.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"

#include <QPainter>

namespace sorvella {

Rule::Rule(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    markDecorative(this);
}

void Rule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::line());
}

} // namespace sorvella

/*
 * Changes only the Window role of the widget's palette, then turns on auto-fill so that the
 * background is painted with it.
 */
#include "ui/kit/DetailSurface.h"

#include "ui/kit/DesignToken.h"

#include <QPalette>
#include <QWidget>

namespace sorvella {

void useDetailSurface(QWidget *widget)
{
    QPalette surface = widget->palette();
    surface.setColor(QPalette::Window, DesignToken::detail());
    widget->setPalette(surface);
    widget->setAutoFillBackground(true);
}

} // namespace sorvella

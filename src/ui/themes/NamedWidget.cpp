/*
 * Has Qt fill a widget's background with the detail colour.
 */
#include "ui/themes/NamedWidget.h"

#include "ui/kit/DesignToken.h"

#include <QPalette>

namespace sorvella {

void useDetailSurface(QWidget *widget)
{
    QPalette surface = widget->palette();
    surface.setColor(QPalette::Window, DesignToken::detail());
    widget->setPalette(surface);
    // A plain child widget ignores its Window colour unless this is set.
    widget->setAutoFillBackground(true);
}

} // namespace sorvella

/*
 * Builds a line one unit high from a plain widget: the line colour becomes the palette's window
 * colour, and auto-fill paints it without a paintEvent of its own.
 */
#include "ui/main/AppDetailDivider.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"

#include <QWidget>

namespace sorvella {

QWidget *makeDivider(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(1);
    divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, DesignToken::line());
    divider->setPalette(palette);
    divider->setAutoFillBackground(true);
    markDecorative(divider);
    return divider;
}

} // namespace sorvella

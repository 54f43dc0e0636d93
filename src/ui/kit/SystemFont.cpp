/*
 * Builds a font from the application's font, changing only size and weight.
 */
#include "ui/kit/SystemFont.h"

#include <QGuiApplication>

namespace sorvella {

QFont systemFont(int size, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

} // namespace sorvella

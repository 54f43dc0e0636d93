#include "ui/kit/StandardColor.h"

namespace sorvella {

// Qt's named colours (the SVG colour keywords) are this platform's standard
// colours of these names.

QColor StandardColor::black()
{
    return QColor(Qt::black);
}

QColor StandardColor::gray()
{
    return QColor::fromString(u"gray");
}

QColor StandardColor::white()
{
    return QColor(Qt::white);
}

QColor StandardColor::orange()
{
    return QColor::fromString(u"orange");
}

QColor StandardColor::blue()
{
    return QColor::fromString(u"blue");
}

QColor StandardColor::purple()
{
    return QColor::fromString(u"purple");
}

} // namespace sorvella

#pragma once

#include <QColor>

namespace sorvella {

// The toolkit's own named colours, for the few places that ask for a standard
// colour by name rather than a design token (white labels, swatch palettes,
// the missing-icon reason).
struct StandardColor final
{
    StandardColor() = delete;

    static QColor black();
    static QColor gray();
    static QColor white();
    static QColor orange();
    static QColor blue();
    static QColor purple();
};

} // namespace sorvella

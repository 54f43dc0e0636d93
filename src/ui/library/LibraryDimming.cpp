/*
 * Changes only the disabled opacity, on a copy of the given style.
 */
#include "ui/library/LibraryDimming.h"

namespace sorvella {

ButtonStyle dimmedWhenDisabled(ButtonStyle style)
{
    style.disabledOpacity = 0.5;
    return style;
}

} // namespace sorvella

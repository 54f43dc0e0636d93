/*
 * Sets the disabled opacity on a by-value copy, leaving the caller's style untouched.
 */
#include "ui/library/LibraryDimming.h"

#include "ui/kit/DesignToken.h"

namespace sorvella {

ButtonStyle dimmedWhenDisabled(ButtonStyle style)
{
    style.disabledOpacity = DesignToken::disabledOpacity();
    return style;
}

} // namespace sorvella

#pragma once

#include "ui/kit/ButtonStyle.h"

namespace sorvella {

// The library's buttons that can be unavailable show it by drawing at half opacity.
ButtonStyle dimmedWhenDisabled(ButtonStyle style);

} // namespace sorvella

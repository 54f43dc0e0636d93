#include "state/Panels.h"

namespace sorvella {

Panels::~Panels() = default;

} // namespace sorvella

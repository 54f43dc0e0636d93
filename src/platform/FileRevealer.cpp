/*
 * Defines the interface's destructor out of line, which gives its vtable one home.
 */
#include "platform/FileRevealer.h"

namespace sorvella {

FileRevealer::~FileRevealer() = default;

} // namespace sorvella

/*
 * Holds the out-of-line definition of the abstract runner's virtual destructor.
 */
#include "platform/ProcessRunner.h"

namespace sorvella {

ProcessRunner::~ProcessRunner() = default;

} // namespace sorvella

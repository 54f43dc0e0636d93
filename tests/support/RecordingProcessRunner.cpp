/*
 * Puts each call in the list before it may throw, so a launch told to fail is still recorded.
 */
#include "support/RecordingProcessRunner.h"

#include "platform/FileError.h"

namespace sorvella::testing {

void RecordingProcessRunner::run(const QString &program, const QStringList &arguments)
{
    runs.append({program, arguments});
    if (!failingArgument.isEmpty() && arguments.value(0) == failingArgument)
        throw FileError(failureText);
}

} // namespace sorvella::testing

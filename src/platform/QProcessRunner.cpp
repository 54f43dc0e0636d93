/*
 * Runs a program on the caller's own input, output and error streams, blocking until it ends, and
 * throws FileError when it cannot be started.
 */
#include "platform/QProcessRunner.h"

#include "platform/FileError.h"

#include <QProcess>

namespace sorvella {

void QProcessRunner::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        throw FileError(process.errorString());
    process.waitForFinished(-1);
}

} // namespace sorvella

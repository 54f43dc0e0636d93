#pragma once

#include <QString>
#include <QStringList>

namespace sorvella {

// Runs a program and waits for it to end.
class ProcessRunner
{
public:
    virtual ~ProcessRunner();
    // Starts the program with exactly these arguments, inheriting the
    // environment, working folder and standard streams, and waits until it
    // has exited; its exit status is not read. Throws FileError carrying the
    // system's text when it cannot be started.
    virtual void run(const QString &program, const QStringList &arguments) = 0;
};

} // namespace sorvella

#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sorvella::testing {

// Records each run instead of starting anything; can be told to fail a
// program name's launch, the way a missing executable fails.
class RecordingProcessRunner : public ProcessRunner
{
public:
    struct Run
    {
        QString program;
        QStringList arguments;
        bool operator==(const Run &) const = default;
    };

    void run(const QString &program, const QStringList &arguments) override;

    QList<Run> runs;
    // Runs whose first argument is this fail to start (after being recorded).
    QString failingArgument;
    QString failureText = QStringLiteral("execve: No such file or directory");
};

} // namespace sorvella::testing

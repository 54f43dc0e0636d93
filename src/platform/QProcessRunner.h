/*
 * Starts programs through QProcess and blocks the caller until they end.
 */
#pragma once

#include "platform/ProcessRunner.h"

namespace sorvella {

class QProcessRunner : public ProcessRunner
{
public:
    void run(const QString &program, const QStringList &arguments) override;
};

} // namespace sorvella

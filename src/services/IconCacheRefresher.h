#pragma once

#include "platform/ProcessRunner.h"

#include <QString>

#include <memory>

namespace sorvella {

// Restarts the Dock and Finder so that they read application icons anew.
class IconCacheRefresher
{
public:
    IconCacheRefresher();
    explicit IconCacheRefresher(std::shared_ptr<ProcessRunner> runner);

    // "/usr/bin/killall Dock", then "/usr/bin/killall Finder", each waited for.
    // Throws the launch error (FileError); after a failed first run the second is not made.
    void restartDockAndFinder() const;

private:
    void runKillall(const QString &processName) const;

    std::shared_ptr<ProcessRunner> m_runner;
};

} // namespace sorvella

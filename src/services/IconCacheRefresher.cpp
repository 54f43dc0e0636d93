/*
 * Ends the Dock and then Finder by name through a process runner, which is a QProcessRunner unless
 * the caller supplies another.
 */
#include "services/IconCacheRefresher.h"

#include "platform/QProcessRunner.h"

namespace sorvella {

IconCacheRefresher::IconCacheRefresher()
    : IconCacheRefresher(std::make_shared<QProcessRunner>())
{
}

IconCacheRefresher::IconCacheRefresher(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner))
{
}

void IconCacheRefresher::restartDockAndFinder() const
{
    runKillall(QStringLiteral("Dock"));
    runKillall(QStringLiteral("Finder"));
}

void IconCacheRefresher::runKillall(const QString &processName) const
{
    // The name is an argument of its own, so no shell splits or interprets it.
    m_runner->run(QStringLiteral("/usr/bin/killall"), {processName});
}

} // namespace sorvella

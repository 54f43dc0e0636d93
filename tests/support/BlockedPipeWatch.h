#pragma once

#include <QStringList>

#include <atomic>
#include <thread>

namespace sorvella::testing {

// Watches named pipes that no one writes to. A reader that opens one waits
// until a writer comes, so a test of code that should never do so would hang
// when it does. After the grace period the watch lets every such reader go,
// from a thread of its own, and remembers that it had to.
class BlockedPipeWatch
{
public:
    explicit BlockedPipeWatch(QStringList pipes, int graceMilliseconds = 1000);
    ~BlockedPipeWatch();
    BlockedPipeWatch(const BlockedPipeWatch &) = delete;
    BlockedPipeWatch &operator=(const BlockedPipeWatch &) = delete;

    // Whether some reader was found waiting on one of the pipes.
    bool releasedReaders() const { return m_released; }

private:
    void watch(int graceMilliseconds);

    QStringList m_pipes;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_released = false;
    std::thread m_thread;
};

} // namespace sorvella::testing

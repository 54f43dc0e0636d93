#include "support/BlockedPipeWatch.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace sorvella::testing {

BlockedPipeWatch::BlockedPipeWatch(QStringList pipes, int graceMilliseconds)
    : m_pipes(std::move(pipes)), m_thread([this, graceMilliseconds] { watch(graceMilliseconds); })
{
}

BlockedPipeWatch::~BlockedPipeWatch()
{
    m_stopping = true;
    m_thread.join();
}

void BlockedPipeWatch::watch(int graceMilliseconds)
{
    using namespace std::chrono;
    const auto step = milliseconds(10);
    for (auto waited = milliseconds(0); waited < milliseconds(graceMilliseconds) && !m_stopping; waited += step)
        std::this_thread::sleep_for(step);
    while (!m_stopping) {
        for (const QString &pipe : std::as_const(m_pipes)) {
            // Opening for writing without blocking succeeds only while a reader
            // waits; closing it again gives that reader the end of the file.
            const int descriptor = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0) {
                m_released = true;
                ::close(descriptor);
            }
        }
        std::this_thread::sleep_for(step);
    }
}

} // namespace sorvella::testing

#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <functional>
#include <thread>

namespace sorvella::testing {

// Runs the work on a thread of its own, as a worker of the program's own
// pools would, while every thread of Qt's global pool is held busy (as the
// window's painting may hold it). True when the work finished meanwhile;
// work that hands part of itself to Qt's pool and waits for it can only
// finish once the pool is let go after the timeout, and gives false.
inline bool finishesWhileQtPoolIsBusy(const std::function<void()> &work, int timeoutMs = 10000)
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    QSemaphore holding;
    QSemaphore letGo;
    for (int i = 0; i < threads; ++i) {
        pool.start([&] {
            holding.release();
            letGo.acquire();
        });
    }
    holding.acquire(threads);
    QSemaphore finished;
    std::thread worker([&] {
        work();
        finished.release();
    });
    const bool alone = finished.tryAcquire(1, timeoutMs);
    letGo.release(threads);
    worker.join();
    pool.waitForDone();
    return alone;
}

} // namespace sorvella::testing

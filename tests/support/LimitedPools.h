#pragma once

#include "platform/WorkerPools.h"

#include <QThread>
#include <QThreadPool>

namespace sorvella::testing {

// Limits the program's pools and Qt's global one to that many threads each,
// as on a machine with that many CPUs; 0 restores the defaults. Raising the
// limit again starts what a full pool held back, so work that waited on its
// own pool fails its test instead of hanging the suite.
inline void limitEveryPool(int threads)
{
    WorkerPools::limitThreads(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
}

} // namespace sorvella::testing

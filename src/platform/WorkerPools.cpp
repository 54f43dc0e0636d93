#include "platform/WorkerPools.h"

#include <QThread>

namespace sorvella {

namespace {

Q_GLOBAL_STATIC(QThreadPool, scanPool)
Q_GLOBAL_STATIC(QThreadPool, bundleReadPool)
Q_GLOBAL_STATIC(QThreadPool, operationStepPool)

} // namespace

QThreadPool &WorkerPools::scans()
{
    return *scanPool();
}

QThreadPool &WorkerPools::bundleReads()
{
    return *bundleReadPool();
}

QThreadPool &WorkerPools::operationSteps()
{
    return *operationStepPool();
}

// Also creates pools not used yet, so the limit holds for them too. Negative counts act like 0.
void WorkerPools::limitThreads(int count)
{
    const int threads = count > 0 ? count : QThread::idealThreadCount();
    for (QThreadPool *pool : {scanPool(), bundleReadPool(), operationStepPool()})
        pool->setMaxThreadCount(threads);
}

void WorkerPools::waitForAll()
{
    // Scans start bundle reads, so they are waited for first. Each wait also
    // ends the pool's threads.
    for (QThreadPool *pool : {scanPool(), bundleReadPool(), operationStepPool()})
        pool->waitForDone();
}

} // namespace sorvella

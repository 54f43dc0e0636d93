#pragma once

#include <QThreadPool>

namespace sorvella {

// The program's own thread pools. Qt's global pool is left to Qt: its painting
// splits large fills across that pool and waits for them, so work that fills
// it would stop the window from repainting. One pool per level of work, so no
// task ever waits on the pool it runs on (a waiting worker does not help).
class WorkerPools
{
public:
    // A scan's whole walk; it waits on bundleReads().
    static QThreadPool &scans();
    // The bundles one scan reads in parallel.
    static QThreadPool &bundleReads();
    // The per-application steps of a long operation, waited on by the GUI thread.
    static QThreadPool &operationSteps();

    // Limits every pool, as on a machine with that many CPUs; 0 restores the default.
    static void limitThreads(int count);
    // Returns once every pool has finished its work and ended its threads, so
    // that none runs on after the application. A pool used later starts anew.
    static void waitForAll();
};

} // namespace sorvella

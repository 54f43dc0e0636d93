#pragma once

#include "platform/WorkerPools.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

namespace sorvella {

// Receives the progress of one long operation under its label.
using ProgressSignal = std::function<void(const QString &label, int done, int total)>;

// Runs step(i) for every index at once on the operation pool and gives the
// results by index. Meanwhile the calling (GUI) thread keeps painting and
// handling timers, posted events and user input: the window refuses presses
// while the state is busy, and the window system counts a request to close
// the window as input, which held back would reach the window only after the
// run, behind its result. It reports done = 0 before the first step and one
// more as each step is done, so the last report has done == total. Steps must
// catch their own errors and touch nothing the GUI thread changes.
//
// Returns only once every step has finished. The wait is not a local event
// loop, which any quit of the application (the session ending) would end
// early; a quit still ends the application's own loop after the run.
template <typename Result>
QList<Result> runOnWorkers(const QString &label, qsizetype count, const std::function<Result(qsizetype)> &step,
                           const ProgressSignal &progress)
{
    progress(label, 0, int(count));
    QList<Result> results(count);
    if (count == 0)
        return results;
    // Each worker writes only its own element; the list itself is not touched meanwhile.
    Result *const slots = results.data();
    QObject receiver;
    qsizetype done = 0;
    for (qsizetype index = 0; index < count; ++index) {
        WorkerPools::operationSteps().start([&, slots, index] {
            slots[index] = step(index);
            // The last thing a worker does: everything captured lives until
            // the last of these has been handled on this thread.
            QMetaObject::invokeMethod(
                &receiver,
                [&] {
                    ++done;
                    progress(label, int(done), int(count));
                },
                Qt::QueuedConnection);
        });
    }
    while (done < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return results;
}

} // namespace sorvella

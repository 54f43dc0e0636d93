#pragma once

#include <QEventLoop>
#include <QList>
#include <QMetaObject>
#include <QThreadPool>

#include <functional>

namespace sorvella {

// Runs step(i) for every index at once on the global thread pool and gives
// the results by index. Meanwhile the calling (GUI) thread keeps painting and
// handling timers and posted events, but takes no user input; it calls
// finished() each time a step is done. Steps must catch their own errors and
// touch nothing the GUI thread changes.
template <typename Result>
QList<Result> runOnWorkers(qsizetype count, const std::function<Result(qsizetype)> &step,
                           const std::function<void()> &finished)
{
    QList<Result> results(count);
    if (count == 0)
        return results;
    // Each worker writes only its own element; the list itself is not touched meanwhile.
    Result *const slots = results.data();
    QEventLoop loop;
    qsizetype done = 0;
    for (qsizetype index = 0; index < count; ++index) {
        QThreadPool::globalInstance()->start([&, slots, index] {
            slots[index] = step(index);
            // The last thing a worker does: the loop, and everything captured,
            // lives until the last of these has been handled.
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    ++done;
                    finished();
                    if (done == count)
                        loop.quit();
                },
                Qt::QueuedConnection);
        });
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return results;
}

} // namespace sorvella

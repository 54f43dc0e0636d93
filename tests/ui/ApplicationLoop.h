#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace sorvella::testing {

// Runs the work inside the application's own loop, as the program does;
// returns the loop's exit code, 1 when it did not end within the time.
inline int insideApplicationLoop(const std::function<void()> &work)
{
    QTimer::singleShot(0, qApp, work);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(20000);
    return QCoreApplication::exec();
}

} // namespace sorvella::testing

#pragma once

#include "state/AppState.h"
#include "support/FutureWaiting.h"

#include <QEventLoop>
#include <QTimer>

namespace sorvella::testing {

// Runs the event loop until no scan is running any more (the scanned list is
// merged then); false when that took longer than the timeout.
inline bool waitUntilScanFinished(AppState &state, int timeoutMs = 30000)
{
    if (!state.isScanning())
        return true;
    QEventLoop loop;
    const QMetaObject::Connection connection = QObject::connect(&state, &AppState::isScanningChanged, &loop, [&] {
        if (!state.isScanning())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return !state.isScanning();
}

// Starts a scan and waits for it to end.
inline bool scanAndWait(AppState &state, int timeoutMs = 30000)
{
    state.scanApplications();
    return waitUntilScanFinished(state, timeoutMs);
}

} // namespace sorvella::testing

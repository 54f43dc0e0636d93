// Starts the first scan over a state test's root and quits the application
// at once, as a window closed during its launch scan does.
// Argument: the root.

#include "../StateServices.h"
#include "state/AppState.h"
#include "support/ScriptedPanels.h"

#include <QGuiApplication>
#include <QTimer>

using namespace sorvella;
using namespace sorvella::testing;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;

    ScriptedPanels panels;
    AppState state(StateFolders::below(arguments.at(1))
                       .services(std::make_shared<RecordingProcessRunner>(), std::make_shared<RecordingFileRevealer>()),
                   panels);
    state.scanApplications();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int status = application.exec();
    // The scan must still have been running, or the quit tested nothing.
    return state.isScanning() ? status : 3;
}

// Applies a built-in theme to every application below a state test's root,
// on one worker thread, so that a test can stop it midway from outside.
// Arguments: the root, the theme's id and, optionally, a pause in
// milliseconds before each bundle is changed, which widens the time the run
// is in flight with its journal written.

#include "../StateServices.h"
#include "platform/WorkerPools.h"
#include "state/AppState.h"
#include "support/ScanWaiting.h"
#include "support/ScriptedPanels.h"

#include <QGuiApplication>
#include <QThread>

using namespace sorvella;
using namespace sorvella::testing;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4)
        return 2;
    const unsigned long pauseMs = arguments.size() == 4 ? arguments.at(3).toULong() : 0;
    const auto theme = std::find_if(IconTheme::samples().cbegin(), IconTheme::samples().cend(),
                                    [&](const IconTheme &sample) { return sample.id == arguments.at(2); });
    if (theme == IconTheme::samples().cend())
        return 2;

    WorkerPools::limitThreads(1);
    ScriptedPanels panels;
    const StateFolders folders = StateFolders::below(arguments.at(1));
    AppServices services =
        folders.services(std::make_shared<RecordingProcessRunner>(), std::make_shared<RecordingFileRevealer>());
    if (pauseMs > 0) {
        services.iconApplier = IconApplier(Workspace(folders.applications.systemApplications, [pauseMs](const QString &path) {
            QThread::msleep(pauseMs);
            return BundleFactory::isOwnerWritable(path);
        }));
    }
    AppState state(std::move(services), panels);
    if (!scanAndWait(state))
        return 3;
    state.prepareThemeApplication(*theme);
    if (!state.pendingThemePlan())
        return 4;
    state.confirmThemeApplication(*state.pendingThemePlan());
    return state.successMessage() ? 0 : 5;
}

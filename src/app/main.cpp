/*
 * Starts the window application: the panels exist before the state that refers to them, and get
 * their parent once the window is built.
 */
#include "state/AppState.h"
#include "ui/FileDialogPanels.h"
#include "ui/main/ApplicationSetup.h"
#include "ui/main/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    sorvella::prepareApplication(application);

    sorvella::FileDialogPanels panels;
    sorvella::AppState state(panels);
    sorvella::MainWindow window(&state);
    panels.setParentWindow(&window);
    window.show();
    return application.exec();
}

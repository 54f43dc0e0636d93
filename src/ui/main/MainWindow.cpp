#include "ui/main/MainWindow.h"

#include "state/AppState.h"
#include "ui/FileDialogPanels.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DisabledLook.h"
#include "ui/main/AppDetailView.h"
#include "ui/main/CloseRequests.h"
#include "ui/main/MainWorkspaceView.h"
#include "ui/main/OperationProgressPanel.h"
#include "ui/main/RuntimeAppIcon.h"
#include "ui/main/SidebarView.h"
#include "ui/main/WindowPresenter.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>

#include <utility>

namespace sorvella {

MainWindow::MainWindow(AppState *state, QWidget *parent)
    : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Sorvella"));
    setMinimumSize(minimumWindowWidth, minimumWindowHeight);
    setWindowIcon(QIcon(QPixmap::fromImage(makeRuntimeAppIcon())));

    auto *root = new QWidget(this);
    root->setObjectName(QStringLiteral("windowContent"));
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, DesignToken::background());
    root->setPalette(palette);
    setCentralWidget(root);

    m_columns = new QHBoxLayout(root);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(0);
    m_sidebar = new SidebarView(m_state, root);
    m_workspace = new MainWorkspaceView(m_state, root);
    m_columns->addWidget(m_sidebar);
    m_columns->addWidget(m_workspace, 1);

    m_presenter = new WindowPresenter(m_state, this);
    m_progress = new OperationProgressPanel(m_state, root);
    // A child of the window, as the presenter is.
    new CloseRequests(this, [this] { return m_state->isBusy() || FileDialogPanels::shownOn(this); });

    connect(m_state, &AppState::selectedSectionChanged, this, &MainWindow::showDetailColumn);
    // After the presenter's own connection: what an operation raised is up
    // before the focus is given back.
    connect(m_state, &AppState::isBusyChanged, this, &MainWindow::followBusy);
    showDetailColumn();
}

void MainWindow::followBusy()
{
    const bool busy = m_state->isBusy();
    QDialog *dialog = m_presenter->presentedDialog();
    if (busy)
        m_keptFocus.keep({this, dialog});
    for (QWidget *region : {static_cast<QWidget *>(m_sidebar), static_cast<QWidget *>(m_workspace),
                            m_detailColumn.data(), static_cast<QWidget *>(dialog)}) {
        if (region)
            holdWhileBusy(region);
    }
    if (busy)
        return;
    if (std::exchange(m_closeWhenIdle, false)) {
        close();
        return;
    }
    m_keptFocus.giveBack();
}

void MainWindow::holdWhileBusy(QWidget *region) const
{
    const bool busy = m_state->isBusy();
    region->setEnabled(!busy);
    DisabledLook::setShown(region, busy);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An operation asks for its file before it changes anything: cancelled,
    // the panel ends the operation with nothing done, and the window goes now.
    if (QFileDialog *panel = FileDialogPanels::shownOn(this)) {
        panel->reject();
    } else if (m_state->isBusy()) {
        // A run is never cut short: the window closes once it has ended.
        m_closeWhenIdle = true;
        event->ignore();
        return;
    }
    // The outcome of what ran is in the operation log; nothing waits on its alert.
    if (QDialog *dialog = m_presenter->presentedDialog())
        dialog->hide();
    QMainWindow::closeEvent(event);
}

void MainWindow::showDetailColumn()
{
    const bool wanted = m_state->selectedSection() == SidebarSection::apps;
    if (wanted == bool(m_detailColumn))
        return;
    if (wanted) {
        m_detailColumn = new AppDetailView(m_state, centralWidget());
        holdWhileBusy(m_detailColumn);
        m_columns->addWidget(m_detailColumn);
    } else {
        delete m_detailColumn.data();
    }
    m_progress->raise();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Showing the window again starts another scan only if the list is still empty.
    if (m_state->apps().isEmpty())
        m_state->scanApplications();
    m_presenter->refresh();
}

} // namespace sorvella

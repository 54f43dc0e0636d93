/*
 * Assembles the window's columns and lets the state drive them. A change of section adds or
 * removes the detail column, and a change of the busy flag enables or disables the workspace, that
 * column and a presented dialog. The sidebar stays enabled, so the section can change during an
 * operation.
 */
#include "ui/main/MainWindow.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/main/AppDetailView.h"
#include "ui/main/MainWorkspaceView.h"
#include "ui/main/OperationProgressPanel.h"
#include "ui/main/RuntimeAppIcon.h"
#include "ui/main/SidebarView.h"
#include "ui/main/WindowPresenter.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>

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

    connect(m_state, &AppState::selectedSectionChanged, this, &MainWindow::showDetailColumn);
    connect(m_state, &AppState::isBusyChanged, this, &MainWindow::followBusy);
    showDetailColumn();
}

void MainWindow::followBusy()
{
    const bool enabled = !m_state->isBusy();
    m_workspace->setEnabled(enabled);
    // Outside the applications section there is no detail column, and the pointer is null.
    if (m_detailColumn)
        m_detailColumn->setEnabled(enabled);
    if (QDialog *dialog = m_presenter->presentedDialog())
        dialog->setEnabled(enabled);
}

void MainWindow::showDetailColumn()
{
    const bool wanted = m_state->selectedSection() == SidebarSection::apps;
    // Nothing to do if the column's presence already matches the section.
    if (wanted == bool(m_detailColumn))
        return;
    if (wanted) {
        m_detailColumn = new AppDetailView(m_state, centralWidget());
        // followBusy runs only when the flag changes, so a column created during an operation has
        // to read the flag itself.
        m_detailColumn->setEnabled(!m_state->isBusy());
        m_columns->addWidget(m_detailColumn);
    } else {
        // Deleting the widget also takes it out of the layout and clears the QPointer, which the
        // check above relies on next time.
        delete m_detailColumn.data();
    }
    // The progress panel is a sibling of the columns, and a newly created sibling is stacked above
    // it.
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

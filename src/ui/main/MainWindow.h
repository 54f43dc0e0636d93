#pragma once

#include "ui/main/KeptFocus.h"

#include <QMainWindow>
#include <QPointer>

class QHBoxLayout;

namespace sorvella {

class AppState;
class MainWorkspaceView;
class OperationProgressPanel;
class SidebarView;
class WindowPresenter;

// The one window: sidebar, workspace and, for the applications, the detail
// column; the presenter of every window-level alert and sheet; the progress
// note of long operations. Showing it starts the first scan. Closing it (also
// by the quit key) quits; a close asked for during an operation is done once
// the operation has ended, or at once while a file panel is open, which it
// cancels.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppState *state, QWidget *parent = nullptr);

    static constexpr int minimumWindowWidth = 1240;
    static constexpr int minimumWindowHeight = 760;

    SidebarView *sidebar() const { return m_sidebar; }
    MainWorkspaceView *workspace() const { return m_workspace; }
    QWidget *detailColumn() const { return m_detailColumn; }
    WindowPresenter *presenter() const { return m_presenter; }
    OperationProgressPanel *progressPanel() const { return m_progress; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showDetailColumn();
    // While an operation is in flight, nothing it does not own takes presses
    // or looks as if it did: not the screens, not the presented sheet.
    void followBusy();
    void holdWhileBusy(QWidget *region) const;

    AppState *m_state;
    QHBoxLayout *m_columns;
    SidebarView *m_sidebar;
    MainWorkspaceView *m_workspace;
    QPointer<QWidget> m_detailColumn;
    WindowPresenter *m_presenter;
    OperationProgressPanel *m_progress;
    KeptFocus m_keptFocus;
    bool m_closeWhenIdle = false;
};

} // namespace sorvella

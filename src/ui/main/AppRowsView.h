#pragma once

#include <QListView>

namespace sorvella {

class AppListModel;
class AppListRowDelegate;

// The painted rows of the application table. A row's button is reached from
// the keyboard (Return or Space on the focused row press it) and by assistive
// technology, where each row carries it as a pressable child.
class AppRowsView : public QListView
{
    Q_OBJECT

public:
    explicit AppRowsView(AppListModel *model, QWidget *parent = nullptr);

    AppListModel *appModel() const { return m_model; }
    AppListRowDelegate *rowDelegate() const { return m_delegate; }

    // Presses the row's button as a click does: it selects the row, and a
    // protected row's button does nothing.
    void pressButton(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppListModel *m_model;
    AppListRowDelegate *m_delegate;
};

} // namespace sorvella

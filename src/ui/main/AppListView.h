#pragma once

#include "ui/main/AppRowsView.h"

#include <QString>
#include <QWidget>

namespace sorvella {

class AppListModel;
class AppListRowDelegate;
class AppState;
class EmptyStateView;
class TableHeaderView;

// The application table: the column header over one painted row per
// application that passes the status filter and the search text. The
// selection is the state's selected application.
class AppListView : public QWidget
{
    Q_OBJECT

public:
    explicit AppListView(AppState *state, QWidget *parent = nullptr);

    AppRowsView *listView() const { return m_list; }
    AppListModel *model() const { return m_model; }
    AppListRowDelegate *delegate() const { return m_delegate; }
    // Shown instead of the rows when none passes; null while rows are shown.
    EmptyStateView *emptyState() const { return m_empty; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshRows();
    void refreshSelection();
    void refreshEmptyState();
    void selectionChangedByUser();
    void alignHeader();

    AppState *m_state;
    TableHeaderView *m_header;
    AppListModel *m_model;
    AppRowsView *m_list;
    AppListRowDelegate *m_delegate;
    EmptyStateView *m_empty = nullptr;
    bool m_showingSelection = false;
};

} // namespace sorvella

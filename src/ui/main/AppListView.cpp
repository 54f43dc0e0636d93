/*
 * Stacks the header, the row list and the empty view in one column and keeps them in step with
 * AppState. Changes of the state come in through the refresh methods; the user's selection goes
 * out through selectionChangedByUser() to AppState::select(). m_showingSelection marks selection
 * changes made here, so they are not sent back as the user's. The list and the empty view take
 * turns, depending on whether the model has rows.
 */
#include "ui/main/AppListView.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/WaitCursor.h"
#include "ui/main/AppListColumns.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppListTableHeaderView.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sorvella {

// Members are initialised in the order the class declares them, and that order matters: m_list
// takes the finished model, and m_delegate is read from the finished list.
AppListView::AppListView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_header(new TableHeaderView(this))
    , m_model(new AppListModel(this))
    , m_list(new AppRowsView(m_model, this))
    , m_delegate(m_list->rowDelegate())
{
    setObjectName(QStringLiteral("appList"));
    m_list->setObjectName(QStringLiteral("appRows"));
    m_list->setAccessibleName(QStringLiteral("应用列表"));
    // Every row has the same height: the view lays out thousands of rows without asking each one.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Half a row for each step: 62 / 2 = 31 pixels.
    m_list->verticalScrollBar()->setSingleStep(AppListRowDelegate::rowHeight / 2);
    m_list->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, DesignToken::panel());
    m_list->setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_list, 1);

    // The titles line up with the rows, which a vertical scroll bar makes narrower.
    m_list->viewport()->installEventFilter(this);

    // This listens to the selection model the list has now. Calling setModel() on the list later
    // would give it a new one that nothing here hears.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AppListView::selectionChangedByUser);
    connect(m_delegate, &AppListRowDelegate::replaceRequested, this,
            [this](const AppIconRecord &app) {
                const WaitCursor busy;
                m_state->chooseReplacementIcon(app);
            });

    connect(m_state, &AppState::appsChanged, this, &AppListView::refreshRows);
    connect(m_state, &AppState::searchTextChanged, this, &AppListView::refreshRows);
    connect(m_state, &AppState::selectedFilterChanged, this, &AppListView::refreshRows);
    connect(m_state, &AppState::selectedAppIDChanged, this, &AppListView::refreshSelection);
    connect(m_state, &AppState::isScanningChanged, this, &AppListView::refreshEmptyState);
    // Shows the state as it is now, since the signals report only later changes.
    refreshRows();
}

QSize AppListView::sizeHint() const
{
    return {AppListColumns::naturalRowWidth, 480};
}

QSize AppListView::minimumSizeHint() const
{
    return {0, TableHeaderView::headerHeight};
}

bool AppListView::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed, not consumed, so the viewport still handles it.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        alignHeader();
    return QWidget::eventFilter(watched, event);
}

void AppListView::alignHeader()
{
    // While the list is hidden its viewport width says nothing about the rows, so the header uses
    // its own. isHidden() is false once the list was set visible, even before the window is on
    // screen, where isVisible() would still be false.
    m_header->setRowWidth(m_list->isHidden() ? -1 : m_list->viewport()->width());
}

void AppListView::refreshRows()
{
    m_showingSelection = true;
    m_model->setApps(m_state->filteredApps());
    m_showingSelection = false;
    // A model reset empties the view's selection. The state's application is selected again at its
    // new row, or left unselected when the new rows lack it.
    refreshSelection();
    refreshEmptyState();
}

void AppListView::refreshSelection()
{
    const std::optional<AppIconRecord> selected = m_state->selectedApp();
    const int row = selected ? m_model->rowOf(selected->id) : -1;
    QItemSelectionModel *selection = m_list->selectionModel();
    const QModelIndex index = row >= 0 ? m_model->index(row) : QModelIndex();
    // Nothing to do if the right row is selected already. An invalid index never equals a selected
    // one, so the case of no row and no selection has its own test.
    if (selection->selectedIndexes() == QModelIndexList{index} || (!index.isValid() && !selection->hasSelection()))
        return;
    // selectionChanged is delivered inside the calls below, so the flag needs to be up only around
    // them.
    m_showingSelection = true;
    if (index.isValid())
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selection->clear();
    m_showingSelection = false;
}

void AppListView::refreshEmptyState()
{
    const bool empty = m_model->rowCount() == 0;
    const QString title = m_state->isScanning() ? QStringLiteral("正在扫描应用") : QStringLiteral("没有找到匹配应用");
    const QString message =
        m_state->isScanning() ? QStringLiteral("第一次扫描可能需要几秒。") : QStringLiteral("尝试换一个关键词或清除筛选。");
    // There are three cases: rows are back and the empty view goes; there are still none and only
    // its texts change, as when a scan ends; or the rows have just gone and the view is made.
    if (m_empty && !empty) {
        delete m_empty;
        m_empty = nullptr;
    }
    if (empty && m_empty) {
        m_empty->setTexts(title, message);
    } else if (empty) {
        m_empty = new EmptyStateView(title, message, this);
        m_empty->setObjectName(QStringLiteral("appListEmptyState"));
        static_cast<QVBoxLayout *>(layout())->addWidget(m_empty, 1);
        m_empty->show();
    }
    m_list->setVisible(!empty);
    // Must follow the visibility change, because alignHeader() asks whether the list is hidden.
    alignHeader();
}

void AppListView::selectionChangedByUser()
{
    if (m_showingSelection)
        return;
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    // The refresh is queued so that the selection is set again only after the change being
    // reported here has run its course.
    if (selected.isEmpty()) {
        // The table never clears the state's selection, so a row cannot be
        // unselected (a control-click): show the selected application again.
        QMetaObject::invokeMethod(this, &AppListView::refreshSelection, Qt::QueuedConnection);
        return;
    }
    if (selected.size() != 1)
        return;
    m_state->select(m_model->app(selected.first().row()));
}

} // namespace sorvella

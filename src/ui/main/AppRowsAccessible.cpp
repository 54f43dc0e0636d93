/*
 * Presents the painted rows to assistive technology as a list whose rows have their button as a
 * child, though no widgets stand behind them. Row and button interfaces are made on demand,
 * registered with QAccessible and found again by row number through two id tables. They hold a row
 * number and not a record, so a change in the order or count of rows drops them, while changed
 * data is simply read anew. Actions go back to the view: a row is selected through its selection
 * model, a button pressed through pressButton().
 */
#include "ui/main/AppRowsAccessible.h"

#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppRowsView.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace sorvella {

namespace {

// What one row's interfaces share: the table and the row they stand for, and
// an action interface of their own.
class RowPart : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RowPart(AppRowsView *view, int row)
        : m_view(view)
        , m_row(row)
    {
    }

    // m_view turns null when the view is destroyed, and a kept interface can outlast its row. The
    // protected helpers below use the view and the row unchecked, so callers test this first.
    bool isValid() const override { return m_view && m_row < m_view->appModel()->rowCount(); }
    int row() const { return m_row; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    // The object has two base interfaces at different addresses. The static_cast picks the action
    // part before the pointer becomes void, where the type is lost.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QModelIndex index() const { return m_view->appModel()->index(m_row); }
    const AppIconRecord &app() const { return m_view->appModel()->app(m_row); }
    AppRowsAccessible *table() const
    {
        // QAccessible makes the view's interface on first request and returns the same one
        // afterwards. The cast gives null if an interface of another class serves the view.
        return dynamic_cast<AppRowsAccessible *>(QAccessible::queryAccessibleInterface(m_view.data()));
    }
    // A rectangle of the viewport in screen coordinates.
    QRect onScreen(const QRect &inViewport) const
    {
        return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    QRect rowRect() const { return m_view->visualRect(index()); }
    // A row that is partly in view counts as on screen.
    bool isOffscreen() const { return !m_view->viewport()->rect().intersects(rowRect()); }

    QPointer<AppRowsView> m_view;
    int m_row;
};

class RowButtonAccessible final : public RowPart
{
public:
    using RowPart::RowPart;

    QAccessibleInterface *parent() const override
    {
        AppRowsAccessible *rows = isValid() ? table() : nullptr;
        // Goes through the table's cache, so the result is the same row object that the table
        // hands out as its child.
        return rows ? rows->child(m_row) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? AppListRowDelegate::buttonTitle(app()) : QString();
    }
    QRect rect() const override
    {
        return isValid() ? onScreen(m_view->rowDelegate()->buttonRect(rowRect(), app())) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A protected row's button stays in the tree, but is marked disabled and offers no action.
        state.disabled = app().isProtected();
        state.offscreen = isOffscreen();
        return state;
    }

    QStringList actionNames() const override
    {
        return isValid() && !app().isProtected() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !isValid())
            return;
        // Pressed after the request returns, as a click is: the press may open a modal panel.
        const QPersistentModelIndex pressed(index());
        // The view is the context object, so the call is dropped if the view is destroyed first.
        QMetaObject::invokeMethod(
            m_view.data(), [view = m_view, pressed] { view->pressButton(pressed); }, Qt::QueuedConnection);
    }
};

class RowAccessible final : public RowPart
{
public:
    using RowPart::RowPart;

    QAccessibleInterface *parent() const override { return table(); }
    QAccessibleInterface *child(int index) const override
    {
        // The button is the only child, so an index other than 0 gives null.
        AppRowsAccessible *rows = index == 0 && isValid() ? table() : nullptr;
        return rows ? rows->buttonOf(m_row) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The parameter hides the method of the same name, hence this->. The table's cache returns
        // the same button each time, so comparing pointers is enough.
        return child && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *button = child(0);
        // Both the point and the button's rectangle are in screen coordinates.
        return button && button->rect().contains(x, y) ? button : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? AppListModel::accessibleText(app()) : QString();
    }
    QRect rect() const override { return isValid() ? onScreen(rowRect()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = m_view->selectionModel()->isSelected(index());
        // The keyboard focus belongs to the view; a row has it only as the view's current row.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        state.offscreen = isOffscreen();
        return state;
    }

    // Selecting is all a row itself does; the table never clears its selection.
    QStringList actionNames() const override { return isValid() ? QStringList{toggleAction()} : QStringList(); }
    void doAction(const QString &actionName) override
    {
        // Uses the view's own selection model, so listeners hear of it as they do of a click.
        if (actionName == toggleAction() && isValid())
            m_view->selectionModel()->setCurrentIndex(index(), QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

AppRowsAccessible::AppRowsAccessible(AppRowsView *view)
    : QAccessibleWidget(view, QAccessible::List)
{
    QAbstractItemModel *model = view->appModel();
    // After these signals a row number may stand for another record. dataChanged is not among
    // them, since the interfaces read the record afresh on each request.
    const auto forget = [this] { forgetChildren(); };
    // The view is the context of these connections, but this object can be destroyed before it.
    // They are kept so that the destructor can cut them; otherwise the lambda would run on a
    // deleted object.
    m_connections = {
        QObject::connect(model, &QAbstractItemModel::modelReset, view, forget),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, forget),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, forget),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view, forget),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, forget),
    };
}

AppRowsAccessible::~AppRowsAccessible()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    forgetChildren();
}

// A factory of the form QAccessible::installFactory() takes. Null for an object of another class
// leaves it to the other factories.
QAccessibleInterface *AppRowsAccessible::create(const QString &, QObject *object)
{
    auto *view = qobject_cast<AppRowsView *>(object);
    return view ? new AppRowsAccessible(view) : nullptr;
}

AppRowsView *AppRowsAccessible::view() const
{
    return static_cast<AppRowsView *>(widget());
}

void AppRowsAccessible::forgetChildren()
{
    for (QHash<int, QAccessible::Id> *ids : {&m_rows, &m_buttons}) {
        // The registry owns the interfaces: this call both unregisters and deletes them. The ids
        // are useless afterwards, so the table is cleared as well.
        for (const QAccessible::Id id : std::as_const(*ids))
            QAccessible::deleteAccessibleInterface(id);
        ids->clear();
    }
}

// Rows and buttons are made only here. The first request for a row creates and registers its
// interface, which hands ownership to QAccessible; later ones find the id and return the same
// object.
QAccessibleInterface *AppRowsAccessible::cached(QHash<int, QAccessible::Id> &ids, int row, bool button) const
{
    // With 3 rows, 0 to 2 pass, while -1 and 3 give null.
    if (row < 0 || row >= childCount())
        return nullptr;
    if (const auto found = ids.constFind(row); found != ids.constEnd())
        return QAccessible::accessibleInterface(*found);
    // The two classes differ, so one branch is cast to the common base to give the expression a
    // single type.
    QAccessibleInterface *made = button ? static_cast<QAccessibleInterface *>(new RowButtonAccessible(view(), row))
                                        : new RowAccessible(view(), row);
    ids.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

int AppRowsAccessible::childCount() const
{
    return view()->appModel()->rowCount();
}

QAccessibleInterface *AppRowsAccessible::child(int index) const
{
    return cached(m_rows, index, false);
}

QAccessibleInterface *AppRowsAccessible::buttonOf(int row) const
{
    return cached(m_buttons, row, true);
}

int AppRowsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only rows are children of the table: a button fails the cast, and a row of another table
    // fails the parent test. Both give -1.
    const auto *row = dynamic_cast<const RowAccessible *>(child);
    return row && row->isValid() && row->parent() == this ? row->row() : -1;
}

QAccessibleInterface *AppRowsAccessible::childAt(int x, int y) const
{
    QWidget *viewport = view()->viewport();
    // The point comes in screen coordinates, while indexAt() expects the viewport's. Below the
    // last row the index is invalid and the result is null.
    const QModelIndex index = view()->indexAt(viewport->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *AppRowsAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    // The current row stays set when the view loses the focus, so both are tested.
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

} // namespace sorvella

/*
 * A list view whose rows contain a painted button, pressed through pressButton() rather than by a
 * child widget. Key presses that mean "press" are caught before QListView sees them and go to the
 * current row; the press then selects that row and is handed to the delegate.
 */
#include "ui/main/AppRowsView.h"

#include "ui/kit/FocusRing.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppRowsAccessible.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace sorvella {

namespace {

bool pressesTheButton(const QKeyEvent &event)
{
    // Enter on the number pad arrives with KeypadModifier set, so that flag is ignored. With Ctrl,
    // Shift or Alt held the key stays with QListView.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    return modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

} // namespace

AppRowsView::AppRowsView(AppListModel *model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
{
    // A static initializer runs once per process, so further views do not install the factory
    // again.
    static const bool accessible = [] {
        QAccessible::installFactory(&AppRowsAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setModel(model);
    m_delegate = new AppListRowDelegate(model, this);
    setItemDelegate(m_delegate);
    // The delegate rings the focused row's button.
    FocusRing::track(this);
}

void AppRowsView::pressButton(const QModelIndex &index)
{
    // Rejects an invalid index (no current row), one from another model, and a row past the end of
    // the list.
    if (!index.isValid() || index.model() != m_model || index.row() >= m_model->rowCount())
        return;
    // As a click on the button does, the press selects its row first.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_delegate->press(m_model->app(index.row()));
}

void AppRowsView::keyPressEvent(QKeyEvent *event)
{
    if (!pressesTheButton(*event)) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding the key down presses once.
    if (!event->isAutoRepeat())
        pressButton(currentIndex());
}

} // namespace sorvella

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QMetaObject>

namespace sorvella {

class AppRowsView;

// The application table as assistive technology meets it: a list of rows,
// each named by its whole meaning (the model's display text) and holding its
// button as a child named "替换" or "查看", pressable unless the application
// is protected. Children are made when asked for and forgotten when the rows
// change.
class AppRowsAccessible final : public QAccessibleWidget
{
public:
    explicit AppRowsAccessible(AppRowsView *view);
    ~AppRowsAccessible() override;

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    AppRowsView *view() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The button of a row; null past the last row.
    QAccessibleInterface *buttonOf(int row) const;

private:
    QAccessibleInterface *cached(QHash<int, QAccessible::Id> &ids, int row, bool button) const;
    void forgetChildren();

    mutable QHash<int, QAccessible::Id> m_rows;
    mutable QHash<int, QAccessible::Id> m_buttons;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace sorvella

#pragma once

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

namespace sorvella {

// Gives a new widget the object name tests and tools find it by.
template <typename Widget>
Widget *named(Widget *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

// The widgets of one type that a layout holds, in its order.
template <typename Widget>
QList<Widget *> widgetsIn(const QLayout &layout)
{
    QList<Widget *> widgets;
    for (int index = 0; index < layout.count(); ++index) {
        if (auto *widget = qobject_cast<Widget *>(layout.itemAt(index)->widget()))
            widgets.append(widget);
    }
    return widgets;
}

} // namespace sorvella

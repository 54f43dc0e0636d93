#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QString>

namespace sorvella {

// Brings a layout that holds only these widgets in line with a list: a widget
// whose key is still listed is kept and updated (with what it has loaded),
// the others are deleted, new keys get new widgets, and the layout follows
// the list's order. Call it outside the widgets' own event handlers.
template <typename Widget, typename Item, typename KeyOf, typename Make, typename Update>
void reconcileWidgets(QLayout &layout, QHash<QString, Widget *> &widgets, const QList<Item> &items, KeyOf keyOf,
                      Make make, Update update)
{
    while (QLayoutItem *item = layout.takeAt(0))
        delete item;

    QHash<QString, Widget *> kept;
    for (const Item &item : items) {
        const QString key = keyOf(item);
        if (kept.contains(key))
            continue;
        Widget *widget = widgets.take(key);
        if (widget)
            update(widget, item);
        else
            widget = make(item);
        kept.insert(key, widget);
        layout.addWidget(widget);
    }
    qDeleteAll(widgets);
    widgets = std::move(kept);
}

} // namespace sorvella

#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QSet>

#include <utility>

namespace sorvella {

// The widgets of a layout kept by the key of the value each shows: showing a
// new list keeps the widget of every key that stays (brought up to its value
// or, when it cannot be, replaced), makes widgets for new keys, deletes the
// others and puts all in the list's order; a key listed twice shows once. The
// layout holds only these widgets. Call it outside the widgets' own event handlers.
template <typename Key, typename Widget>
class KeyedWidgetList
{
public:
    explicit KeyedWidgetList(QLayout *layout)
        : m_layout(layout)
    {
    }

    QLayout *layout() const { return m_layout; }

    // make(value) builds a widget; reuse(widget, value) brings a kept widget
    // up to the value and says whether it could.
    template <typename Value, typename KeyOf, typename Make, typename Reuse>
    void show(const QList<Value> &values, KeyOf keyOf, Make make, Reuse reuse)
    {
        QHash<Key, Widget *> kept;
        for (const auto &[key, widget] : std::as_const(m_widgets))
            kept.insert(key, widget);

        QList<std::pair<Key, Widget *>> widgets;
        QSet<Key> shown;
        for (const Value &value : values) {
            const Key key = keyOf(value);
            if (shown.contains(key))
                continue;
            Widget *widget = kept.take(key);
            if (widget && !reuse(widget, value)) {
                delete widget;
                widget = nullptr;
            }
            if (!widget)
                widget = make(value);
            shown.insert(key);
            widgets.append({key, widget});
        }
        qDeleteAll(kept);

        while (QLayoutItem *item = m_layout->takeAt(0))
            delete item;
        for (const auto &[key, widget] : std::as_const(widgets))
            m_layout->addWidget(widget);
        m_widgets = std::move(widgets);
    }

    // In the order shown.
    QList<Widget *> widgets() const
    {
        QList<Widget *> result;
        result.reserve(m_widgets.size());
        for (const auto &[key, widget] : m_widgets)
            result.append(widget);
        return result;
    }

private:
    QLayout *m_layout;
    QList<std::pair<Key, Widget *>> m_widgets;
};

} // namespace sorvella

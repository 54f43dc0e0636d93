#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>

#include <utility>

namespace sorvella {

// The rows of a layout kept by the key of the value each shows: showing a new
// list keeps the row of every key that stays (updated or, when it cannot be,
// replaced), makes rows for new keys, drops the others and puts all in order.
// A column without margins whose rows lie the spacing apart; with a parent, its layout.
inline QVBoxLayout *newRowStack(int spacing, QWidget *parent = nullptr)
{
    auto *stack = new QVBoxLayout(parent);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

template <typename Key, typename Row>
class KeyedRowColumn
{
public:
    explicit KeyedRowColumn(QBoxLayout *layout)
        : m_layout(layout)
    {
    }

    QBoxLayout *layout() const { return m_layout; }

    // make(value) builds a row; reuse(row, value) brings a kept row up to the
    // value and says whether it could.
    template <typename Value, typename KeyOf, typename Make, typename Reuse>
    void show(const QList<Value> &values, KeyOf keyOf, Make make, Reuse reuse)
    {
        QHash<Key, Row *> kept;
        for (const auto &[key, row] : std::as_const(m_rows))
            kept.insert(key, row);

        QList<std::pair<Key, Row *>> rows;
        for (const Value &value : values) {
            const Key key = keyOf(value);
            Row *row = kept.take(key);
            if (row && !reuse(row, value)) {
                delete row;
                row = nullptr;
            }
            rows.append({key, row ? row : make(value)});
        }
        qDeleteAll(kept);

        while (m_layout->count() > 0)
            delete m_layout->takeAt(0);
        for (const auto &[key, row] : std::as_const(rows))
            m_layout->addWidget(row);
        m_rows = std::move(rows);
    }

    QList<Row *> rows() const
    {
        QList<Row *> result;
        for (const auto &[key, row] : m_rows)
            result.append(row);
        return result;
    }

private:
    QBoxLayout *m_layout;
    QList<std::pair<Key, Row *>> m_rows;
};

} // namespace sorvella

/*
 * Flows layout items into equal columns, row by row. Measuring and placing share arrange():
 * heightForWidth runs it without applying, setGeometry runs it to move the items, so the promised
 * height and the real one follow the same arithmetic. The layout owns its items, and each setter
 * or list change calls invalidate() so that Qt asks for the sizes again.
 */
#include "ui/kit/AdaptiveGridLayout.h"

#include <QWidget>

namespace sorvella {

// The floor of 1 keeps the divisor in columnCount() above zero, even with no spacing.
AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumnWidth, QWidget *parent)
    : QLayout(parent)
    , m_minimumColumnWidth(qMax(1, minimumColumnWidth))
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
    // Deletes the layout items only; the widgets they wrap belong to their parent widget. clear()
    // is the call that removes both.
    qDeleteAll(m_items);
}

void AdaptiveGridLayout::setColumnSpacing(int spacing)
{
    m_columnSpacing = qMax(0, spacing);
    invalidate();
}

void AdaptiveGridLayout::setRowSpacing(int spacing)
{
    m_rowSpacing = qMax(0, spacing);
    invalidate();
}

void AdaptiveGridLayout::setCellAlignment(Qt::Alignment alignment)
{
    m_cellAlignment = alignment;
    invalidate();
}

int AdaptiveGridLayout::columnCount(int width) const
{
    // n columns need n minimum widths and n - 1 gaps; adding one gap to the width makes that a
    // plain division. With minimum 100 and spacing 10, width 320 gives 330 / 110 = 3 columns and
    // 319 gives 2.
    return qMax(1, (width + m_columnSpacing) / (m_minimumColumnWidth + m_columnSpacing));
}

void AdaptiveGridLayout::clear()
{
    // The item leaves the list before its widget dies, so the layout no longer knows it when Qt
    // reports the child's removal. The widget goes first because the item is needed to reach it;
    // an item without a widget yields null, which delete ignores.
    while (QLayoutItem *item = takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AdaptiveGridLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *AdaptiveGridLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how callers of a QLayout detect the
    // end.
    return m_items.value(index);
}

QLayoutItem *AdaptiveGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int AdaptiveGridLayout::count() const
{
    return int(m_items.size());
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Exactly one column fits this width, so the hinted height is that of all visible items
    // stacked.
    const int width = m_minimumColumnWidth + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize AdaptiveGridLayout::minimumSize() const
{
    // The height follows the width (heightForWidth); the least height is one row.
    int height = 0;
    for (QLayoutItem *item : m_items)
        height = qMax(height, item->minimumSize().height());
    const QMargins margins = contentsMargins();
    return {m_minimumColumnWidth + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

bool AdaptiveGridLayout::hasHeightForWidth() const
{
    return true;
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const QRect inner(0, 0, qMax(0, width - margins.left() - margins.right()), 0);
    return arrange(inner, false) + margins.top() + margins.bottom();
}

Qt::Orientations AdaptiveGridLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

void AdaptiveGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

int AdaptiveGridLayout::arrange(const QRect &rect, bool apply) const
{
    QList<QLayoutItem *> visible;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            visible.append(item);
    }
    if (visible.isEmpty())
        return 0;

    const int columns = columnCount(rect.width());
    // The gaps come off first: 320 wide with 3 columns and spacing 10 leaves 300, or 100 each. The
    // clamp covers a negative width, left when the margins exceed the rectangle.
    const qreal columnWidth = qMax(0.0, (rect.width() - m_columnSpacing * (columns - 1)) / qreal(columns));
    int y = rect.top();
    for (qsizetype rowStart = 0; rowStart < visible.size(); rowStart += columns) {
        const qsizetype rowEnd = qMin(rowStart + columns, visible.size());
        QList<QSize> sizes;
        int rowHeight = 0;
        for (qsizetype index = rowStart; index < rowEnd; ++index) {
            QLayoutItem *item = visible[index];
            const int width = qMin(int(columnWidth), item->maximumSize().width());
            int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
            // qBound lets the minimum win if it is larger than the maximum.
            height = qBound(item->minimumSize().height(), height, item->maximumSize().height());
            sizes.append(QSize(width, height));
            rowHeight = qMax(rowHeight, height);
        }
        if (apply) {
            for (qsizetype index = rowStart; index < rowEnd; ++index) {
                const int column = int(index - rowStart);
                const QSize size = sizes[column];
                // Each left edge is rounded from the fractional width, so errors don't add up
                // across a row. With 322 wide, 3 columns and spacing 10, a column is 100.67 and
                // the edges fall at 0, 111 and 221.
                const int cellLeft = rect.left() + qRound(column * (columnWidth + m_columnSpacing));
                int x = cellLeft;
                // With neither horizontal flag set the item stays at the cell's left edge; the
                // vertical test below likewise falls back to the top.
                if (m_cellAlignment & Qt::AlignHCenter)
                    x += (int(columnWidth) - size.width()) / 2;
                else if (m_cellAlignment & Qt::AlignRight)
                    x += int(columnWidth) - size.width();
                int itemY = y;
                if (m_cellAlignment & Qt::AlignVCenter)
                    itemY += (rowHeight - size.height()) / 2;
                else if (m_cellAlignment & Qt::AlignBottom)
                    itemY += rowHeight - size.height();
                visible[index]->setGeometry(QRect(QPoint(x, itemY), size));
            }
        }
        y += rowHeight;
        // Only between rows, so the returned height has no trailing gap.
        if (rowEnd < visible.size())
            y += m_rowSpacing;
    }
    return y - rect.top();
}

} // namespace sorvella

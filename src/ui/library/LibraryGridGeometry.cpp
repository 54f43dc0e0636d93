/*
 * Computes the grid from width, row height and entry count alone, with each method building on
 * columnCount().
 */
#include "ui/library/LibraryGridGeometry.h"

#include <QtGlobal>

namespace sorvella {

int LibraryGridGeometry::columnCount() const
{
    const int available = qMax(0, width - 2 * inset);
    // N columns need only N - 1 gaps, hence the added spacing. A width of 728 leaves 692, and 704
    // / 176 gives 4 columns of 164; without it only 3 would come out.
    return qMax(1, (available + spacing) / (minimumColumnWidth + spacing));
}

int LibraryGridGeometry::columnWidth() const
{
    const int columns = columnCount();
    const int available = qMax(0, width - 2 * inset);
    return qMax(1, (available - (columns - 1) * spacing) / columns);
}

int LibraryGridGeometry::rowCount() const
{
    const int columns = columnCount();
    // Rounds up: 10 entries in 4 columns give 13 / 4 = 3 rows.
    return (itemCount + columns - 1) / columns;
}

int LibraryGridGeometry::contentHeight() const
{
    const int rows = rowCount();
    return 2 * inset + rows * rowHeight + qMax(0, rows - 1) * spacing;
}

QRect LibraryGridGeometry::cellRect(int index) const
{
    const int columns = columnCount();
    const int row = index / columns;
    const int column = index % columns;
    const int cellWidth = columnWidth();
    return {inset + column * (cellWidth + spacing), inset + row * (rowHeight + spacing), cellWidth, rowHeight};
}

LibraryGridGeometry::Range LibraryGridGeometry::visibleRange(int top, int height) const
{
    if (itemCount == 0 || rowHeight <= 0 || height <= 0)
        return {};
    const int pitch = rowHeight + spacing;
    const int firstRow = qMax(0, (top - inset) / pitch);
    // With rows of 200, top 600 and height 500, rows 2 to 5 are shown. In 4 columns with 22
    // entries that is [8, 22), the end being cut to the entry count.
    const int lastRow = qMin(rowCount() - 1, qMax(0, (top + height - inset) / pitch));
    const int columns = columnCount();
    return {qMin(itemCount, firstRow * columns), qMin(itemCount, (lastRow + 1) * columns)};
}

} // namespace sorvella

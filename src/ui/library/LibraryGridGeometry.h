#pragma once

#include <QRect>

namespace sorvella {

// Where the cells of the library grid lie: as many equal columns of at least
// the minimum width as fit, rows of one height, all inset inside the scrolled
// area. Pure arithmetic, so the grid can place just the cells it shows.
struct LibraryGridGeometry
{
    static constexpr int minimumColumnWidth = 164;
    static constexpr int spacing = 12;
    static constexpr int inset = 18;

    int width = 0;     // of the scrolled area
    int rowHeight = 0; // of every cell
    int itemCount = 0;

    int columnCount() const;
    int columnWidth() const;
    int rowCount() const;
    // Height of the whole scrolled content, insets included.
    int contentHeight() const;
    // Rectangle of a cell in content coordinates.
    QRect cellRect(int index) const;
    // Indexes [first, last) of the cells that meet the band [top, top + height).
    struct Range
    {
        int first = 0;
        int last = 0;
    };
    Range visibleRange(int top, int height) const;
};

} // namespace sorvella

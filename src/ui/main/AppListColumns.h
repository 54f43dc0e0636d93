#pragma once

#include <QRect>

namespace sorvella {

// The column lengths the table header and the rows share, so titles and
// cells line up.
struct AppListColumns final
{
    AppListColumns() = delete;

    static constexpr int gap = 12;
    static constexpr int appMin = 180;
    static constexpr int path = 160;
    static constexpr int status = 90;
    static constexpr int theme = 100;
    static constexpr int action = 64;
    static constexpr int horizontalPadding = 18;
    // A row with the application column at its minimum.
    static constexpr int naturalRowWidth = 2 * horizontalPadding + appMin + path + status + theme + action + 4 * gap;

    struct Cells
    {
        QRect app;
        QRect path;
        QRect status;
        QRect theme;
        QRect action;
    };

    // The five cells of a row or header band. The application column takes
    // the width left after the fixed columns; below its minimum it gives way
    // (its texts elide) so the action column is never cut off.
    static Cells cells(const QRect &band);
};

} // namespace sorvella

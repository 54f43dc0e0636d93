/*
 * Divides a band from left to right into five cells of full height, with one flexible column and
 * four fixed ones.
 */
#include "ui/main/AppListColumns.h"

#include <QtGlobal>

namespace sorvella {

AppListColumns::Cells AppListColumns::cells(const QRect &band)
{
    // The fixed part is 160 + 90 + 100 + 64 + 48 = 462. A band 800 wide has 764 inside its
    // padding, leaving 302 for the application; at 498 or less it gets 0.
    const int fixed = path + status + theme + action + 4 * gap;
    const int inner = band.width() - 2 * horizontalPadding;
    const int appWidth = qMax(0, inner - fixed);
    const int top = band.top();
    const int height = band.height();

    Cells result;
    int x = band.left() + horizontalPadding;
    result.app = QRect(x, top, appWidth, height);
    x += appWidth + gap;
    result.path = QRect(x, top, path, height);
    x += path + gap;
    result.status = QRect(x, top, status, height);
    x += status + gap;
    result.theme = QRect(x, top, theme, height);
    x += theme + gap;
    result.action = QRect(x, top, action, height);
    return result;
}

} // namespace sorvella

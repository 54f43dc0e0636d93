/*
 * Asks the layout for its height at the width if that matters, else takes its size hint.
 */
#include "ui/kit/SheetSizing.h"

#include <QLayout>

namespace sorvella {

int layoutHeightForWidth(const QLayout *layout, int width)
{
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

} // namespace sorvella

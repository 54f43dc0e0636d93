#pragma once

#include "model/OperationLogEntry.h"

#include <QColor>
#include <QString>

namespace sorvella {

// How a log entry's outcome is shown: its symbol and its pair of colours.
struct OperationResultStyle
{
    QString symbolName;
    QColor colour;
    QColor background;

    static OperationResultStyle of(OperationLogResult result);
};

} // namespace sorvella

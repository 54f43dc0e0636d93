#pragma once

#include <QDateTime>
#include <QString>

namespace sorvella {

// The interface's one short date form ("MM-dd HH:mm"), in the user's time
// zone: log rows and library import dates.
class OperationLogDateFormatter
{
public:
    static QString shortText(const QDateTime &moment);
};

} // namespace sorvella

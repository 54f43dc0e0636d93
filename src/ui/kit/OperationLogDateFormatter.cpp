/*
 * Formats a moment in local time without the year, using the default QLocale.
 */
#include "ui/kit/OperationLogDateFormatter.h"

#include <QLocale>

namespace sorvella {

QString OperationLogDateFormatter::shortText(const QDateTime &moment)
{
    return QLocale().toString(moment.toLocalTime(), QStringLiteral("MM-dd HH:mm"));
}

} // namespace sorvella

/*
 * Asks access(), which judges by the real user id, not the effective one.
 */
#include "platform/WritabilityCheck.h"

#include <QFile>

#include <unistd.h>

namespace sorvella {

bool isWritableByUser(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace sorvella

/*
 * Builds the standard folder paths as plain text, without checking that the folders exist.
 */
#include "services/ApplicationFolders.h"

#include <QDir>

namespace sorvella {

ApplicationFolders ApplicationFolders::standard()
{
    return {QStringLiteral("/Applications"), QDir::homePath() + QStringLiteral("/Applications"),
            QStringLiteral("/System/Applications")};
}

} // namespace sorvella

/*
 * Finds the resources folder by building an ordered list of candidates and taking the first that
 * is a directory.
 */
#include "platform/ApplicationResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sorvella {

QString applicationResourcesDirectory()
{
    QStringList candidates;
    // applicationDirPath() needs the application object; without one the candidate would be
    // "/resources" at the root.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The user's own data folder comes first in the list, ahead of the system-wide ones.
    for (const QString &folder : dataFolders)
        candidates << folder + QStringLiteral("/sorvella/resources");

    for (const QString &candidate : std::as_const(candidates)) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return {};
}

} // namespace sorvella

#pragma once

#include <QString>
#include <QStringList>

namespace sorvella {

// The folders applications are installed in, walked in this order.
struct ApplicationFolders
{
    QString applications;       // "/Applications"
    QString userApplications;   // "Applications" in the user's home folder
    QString systemApplications; // "/System/Applications"

    static ApplicationFolders standard();
    QStringList inScanOrder() const { return {applications, userApplications, systemApplications}; }

    bool operator==(const ApplicationFolders &) const = default;
};

} // namespace sorvella

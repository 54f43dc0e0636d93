#pragma once

#include "services/ConfigurationStore.h"

#include <QString>

namespace sorvella {

// Writes and restores ".sorvellabackup" folders: the replacement records, the
// stored icon copies and the icon library of one store's support folder.
class ConfigurationBackup
{
public:
    explicit ConfigurationBackup(ConfigurationStore store);

    // Replaces whatever is at the destination. Refuses a destination that is,
    // holds or lies inside the support folder.
    void exportTo(const QString &destinationPath) const;
    // Writes an automatic backup into "Backups" first. Refuses the support
    // folder itself, folders the restore replaces and a package whose "Icons"
    // or "LibraryIcons" holds the support folder. Links and special files of
    // the package are never brought in. Before anything is written, refuses a
    // package whose records, library list or backup information do not read
    // as the store reads them; records and items whose copies are missing
    // come in as they are.
    void restoreFrom(const QString &sourcePath) const;

    // "auto-" + local "yyyyMMdd-HHmmss" + ".sorvellabackup" in "Backups",
    // with "-2", "-3"... when that name is taken. Returns the folder written.
    QString createSafetyBackup() const;

private:
    void writePackage(const QString &destinationPath) const;
    void writeBackupInfo(const QString &destinationPath) const;

    ConfigurationStore m_store;
};

} // namespace sorvella

#pragma once

#include "platform/DescribedError.h"

namespace sorvella {

// The configuration store's own failures; the description is the text shown to the user.
class ConfigurationStoreError : public DescribedError
{
public:
    enum class Code {
        invalidBackup,
        missingStoredIcon,
        imageEncodingFailed,
        emptyLibraryName,
        libraryItemNotFound,
        libraryFileMissing,
        // A backup written there would delete or copy the live configuration into itself.
        backupTargetOverlapsSupportFolder,
        // Restoring from the live folder would remove what it copies from.
        backupSourceInSupportFolder,
        // Replacing that folder would delete the stored library image with it.
        libraryExportTargetHoldsLibrary,
        // A record without the bundle identifier it is kept under would make the whole list unreadable.
        recordWithoutIdentifier,
        // A file of a backup package that does not read as the store reads its own.
        damagedBackupFile,
    };

    // `file` is the package's item the error is about (damagedBackupFile only).
    explicit ConfigurationStoreError(Code code, QString file = QString());

    Code code() const { return m_code; }
    QString file() const { return m_file; }
    using DescribedError::description;
    static QString description(Code code, const QString &file = QString());

    bool operator==(const ConfigurationStoreError &other) const
    {
        return m_code == other.m_code && m_file == other.m_file;
    }

private:
    Code m_code;
    QString m_file;
};

} // namespace sorvella

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace sorvella {

// The configuration store's own failures; the description is the text shown to the user.
class ConfigurationStoreError : public std::exception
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
    };

    explicit ConfigurationStoreError(Code code);

    Code code() const { return m_code; }
    QString description() const;
    static QString description(Code code);
    const char *what() const noexcept override;

    bool operator==(const ConfigurationStoreError &other) const { return m_code == other.m_code; }

private:
    Code m_code;
    QByteArray m_utf8;
};

} // namespace sorvella

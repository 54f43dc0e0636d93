#pragma once

#include "platform/DescribedError.h"

namespace sorvella {

// Why a theme package was refused; the description is the text shown to the user.
class ThemePackageStoreError : public DescribedError
{
public:
    enum class Code {
        missingIconFile,
        invalidManifest,
        unsupportedFormat,
        duplicateBundleIdentifier,
        invalidAssetPath,
        // An export whose target would remove the package it reads from, or the installed themes.
        exportTargetOverlapsSource,
    };

    explicit ThemePackageStoreError(Code code, QString file = QString());

    static ThemePackageStoreError missingIconFile(const QString &file)
    {
        return ThemePackageStoreError(Code::missingIconFile, file);
    }

    Code code() const { return m_code; }
    // The icon entry's file as the manifest writes it (missingIconFile only).
    QString file() const { return m_file; }

private:
    static QString describe(Code code, const QString &file);

    Code m_code;
    QString m_file;
};

} // namespace sorvella

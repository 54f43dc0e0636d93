#pragma once

#include <QByteArray>
#include <QString>

// How the support folder names the files it stores: by content, so equal bytes give one name.
namespace sorvella::storedFileNames {

// The first 12 lowercase hexadecimal digits of the SHA-256 digest.
QString digestPrefix(const QByteArray &content);

// The extension after the last "." of the file name, letter case kept; "png" when there is none.
QString extensionOrPng(const QString &path);

// The last path component without its extension.
QString baseName(const QString &path);

// "/" becomes "-" so that an identifier makes one file name.
QString sanitisedIdentifier(const QString &identifier);

} // namespace sorvella::storedFileNames

/*
 * Derives the parts of stored file names from paths, contents and identifiers. It works on text
 * and bytes alone and never looks at the disk.
 */
#include "services/StoredFileNames.h"

#include <QCryptographicHash>

namespace sorvella::storedFileNames {

namespace {

QString lastComponent(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A leading dot starts a hidden name, not an extension.
qsizetype extensionDot(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

} // namespace

QString digestPrefix(const QByteArray &content)
{
    // Twelve hex digits are the first 48 bits of the hash; equal content always gives the same
    // prefix.
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(12));
}

QString extensionOrPng(const QString &path)
{
    const QString fileName = lastComponent(path);
    const qsizetype dot = extensionDot(fileName);
    // "icon." has a dot but nothing after it, so it falls back to "png" just as "icon" does.
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    return extension.isEmpty() ? QStringLiteral("png") : extension;
}

QString baseName(const QString &path)
{
    const QString fileName = lastComponent(path);
    const qsizetype dot = extensionDot(fileName);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    return dot < 0 ? fileName : fileName.left(dot);
}

QString sanitisedIdentifier(const QString &identifier)
{
    QString sanitised = identifier;
    sanitised.replace(QLatin1Char('/'), QLatin1Char('-'));
    // A NUL would cut the name short in the file system.
    sanitised.replace(QChar(0), QLatin1Char('-'));
    return sanitised;
}

} // namespace sorvella::storedFileNames

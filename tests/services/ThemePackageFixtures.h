/*
 * Builds theme packages on disk for the store's tests and reads folders back. iconEntry and
 * manifestObject make the JSON, writeManifest and writeBytes store it and the images, and
 * writePackage joins these steps into a complete package. The writers create missing folders and
 * replace existing files, so tests can call them in any order.
 */
#pragma once

#include "support/TemporaryFolder.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace sorvella::testing {

// The file is a path relative to the package folder, such as "icons/com.example.App.png".
inline QJsonObject iconEntry(const QString &bundleIdentifier, const QString &appName, const QString &file)
{
    return QJsonObject{{QStringLiteral("bundleIdentifier"), bundleIdentifier},
                       {QStringLiteral("appName"), appName},
                       {QStringLiteral("file"), file}};
}

// The subtitle and requiresPro are fixed; a test that needs another value inserts it into the
// returned object, which replaces the old one.
inline QJsonObject manifestObject(const QString &id, const QString &name, const QJsonArray &icons,
                                  const QString &style = QStringLiteral("blackMono"))
{
    return QJsonObject{{QStringLiteral("formatVersion"), 1},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("subtitle"), QStringLiteral("测试主题")},
                       {QStringLiteral("style"), style},
                       {QStringLiteral("requiresPro"), false},
                       {QStringLiteral("icons"), icons}};
}

inline void writeManifest(const QString &packageFolder, const QJsonObject &manifest)
{
    QDir().mkpath(packageFolder);
    QFile file(packageFolder + QStringLiteral("/manifest.json"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(manifest).toJson());
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A file that cannot be opened reads as empty bytes, the same as an empty file, so a comparison
// with real content fails without a separate check.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A valid package: one PNG per bundle identifier under "icons/".
inline QString writePackage(const QString &packageFolder, const QString &id, const QString &name,
                            const QStringList &bundleIdentifiers, QColor color = Qt::red)
{
    QJsonArray icons;
    for (const QString &identifier : bundleIdentifiers) {
        const QString file = QStringLiteral("icons/") + identifier + QStringLiteral(".png");
        // The app name is the last part of the identifier: "com.example.App" gives "App".
        icons.append(iconEntry(identifier, identifier.section(QLatin1Char('.'), -1), file));
        writeBytes(packageFolder + QLatin1Char('/') + file, pngBytes(color));
    }
    writeManifest(packageFolder, manifestObject(id, name, icons));
    return packageFolder;
}

// Names in a folder, hidden ones included.
inline QStringList entryNames(const QString &folder)
{
    // Without "." and ".." an empty folder gives an empty list. Sorting by name lets tests compare
    // whole lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace sorvella::testing

/*
 * Supplies the store tests with a ready store in a temporary folder, builders for sample records,
 * and small helpers for errors and folder contents. The builders fill the fields with fixed values
 * and take only what a test varies as arguments. They write nothing to disk, so a test that needs
 * the named files creates them through the folder member of the fixture.
 */
#pragma once

#include "services/ConfigurationStore.h"
#include "services/ConfigurationStoreError.h"
#include "support/TemporaryFolder.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace sorvella::storetest {

// A real PNG file's bytes; each colour gives different bytes.
using sorvella::testing::pngBytes;

inline QDateTime utc(const char *text)
{
    // The trailing Z in the text marks it as UTC. A text that cannot be parsed gives an invalid
    // date without failing the test.
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

inline IconReplacement replacement(const QString &bundleIdentifier,
                                   std::optional<QString> iconFileName = std::nullopt)
{
    IconReplacement record;
    record.bundleIdentifier = bundleIdentifier;
    record.appPath = QStringLiteral("/Applications/") + bundleIdentifier + QStringLiteral(".app");
    record.appVersion = QStringLiteral("1.0");
    record.source = IconReplacementSource::custom;
    record.displayName = QStringLiteral("自定义图标");
    record.iconFileName = std::move(iconFileName);
    record.appliedAt = utc("2025-03-01T08:30:00Z");
    return record;
}

inline OperationLogEntry logEntry(const QString &message)
{
    OperationLogEntry entry;
    // A fresh identifier keeps two entries with the same message apart. The fixed time has no
    // milliseconds, so an entry read back from JSON can equal the one written.
    entry.id = QUuid::createUuid();
    entry.action = OperationLogAction::importLibrary;
    entry.result = OperationLogResult::success;
    entry.message = message;
    entry.createdAt = utc("2025-03-01T08:30:00Z");
    return entry;
}

inline IconLibraryItem libraryItem(const QString &displayName, const QString &fileName)
{
    IconLibraryItem item;
    item.id = QUuid::createUuid();
    item.displayName = displayName;
    item.originalFileName = displayName + QStringLiteral(".png");
    // Nothing checks that this file exists, which lets tests build items for missing, shared or
    // unusual file names.
    item.fileName = fileName;
    item.importedAt = utc("2025-03-01T08:30:00Z");
    return item;
}

// The code of the ConfigurationStoreError the operation throws; none, and a
// test failure, when it throws none.
inline std::optional<ConfigurationStoreError::Code> errorCodeOf(const std::function<void()> &operation)
{
    try {
        // Any other exception type is not caught here and leaves through the caller, so it is not
        // mistaken for a store error.
        operation();
    } catch (const ConfigurationStoreError &error) {
        return error.code();
    }
    ADD_FAILURE() << "no ConfigurationStoreError";
    return std::nullopt;
}

inline bool exists(const QString &path)
{
    // QFileInfo::exists follows links and reports false for a dangling one. The second test makes
    // such a leftover count as existing.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

inline QStringList entriesOf(const QString &folder)
{
    // Hidden and System are needed to see dot files and broken links, which a plain listing leaves
    // out. Sorting by name makes the result comparable with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A store in a fresh temporary folder: "support" (not created), "resources"
// and "work" as the application's resources and working directory.
class StoreTest : public ::testing::Test
{
protected:
    QString supportPath() const { return folder.path() + QStringLiteral("/support"); }
    QString resourcesPath() const { return folder.path() + QStringLiteral("/resources"); }
    QString workPath() const { return folder.path() + QStringLiteral("/work"); }
    QString inSupport(const QString &name) const { return supportPath() + QLatin1Char('/') + name; }

    // Must stay declared before the store: members are built in order and the store's paths come
    // from this folder. Destruction runs the other way, so the store goes first.
    testing::TemporaryFolder folder;
    ConfigurationStore store{supportPath(), resourcesPath(), workPath()};
};

} // namespace sorvella::storetest

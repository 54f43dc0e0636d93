/*
 * Holds one logged operation as plain data, with enumerations for its action and outcome, and
 * declares the text, hash and JSON functions that go with it. The template specialisations are
 * declared here because they must be seen before code that uses them for these types.
 */
#pragma once

#include "model/EnumText.h"
#include "model/JsonForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace sorvella {

enum class OperationLogAction {
    replaceCustom,
    restoreDefault,
    applyTheme,
    reapplyAll,
    refreshCache,
    importTheme,
    exportTheme,
    importBackup,
    exportBackup,
    importLibrary,
    applyLibrary,
    deleteLibrary,
    renameLibrary,
    exportLibrary,
    revealLibrary,
    cleanupOrphaned,
};

enum class OperationLogResult { success, failure, partial };

template <>
QList<OperationLogAction> allCases<OperationLogAction>();
QString rawText(OperationLogAction action);
QString title(OperationLogAction action);

template <>
QList<OperationLogResult> allCases<OperationLogResult>();
QString rawText(OperationLogResult result);
QString title(OperationLogResult result);

// The member order matters: fromJson() fills the struct by position.
struct OperationLogEntry
{
    QUuid id;
    OperationLogAction action = OperationLogAction::replaceCustom;
    OperationLogResult result = OperationLogResult::success;
    std::optional<QString> appName;
    std::optional<QString> bundleIdentifier;
    QString message;
    QDateTime createdAt;

    QString actionTitle() const { return title(action); }
    QString resultTitle() const { return title(result); }

    // Compares each member, including the id and the time to the millisecond, so two entries for
    // the same operation differ when their ids do.
    bool operator==(const OperationLogEntry &) const = default;
};

size_t qHash(const OperationLogEntry &entry, size_t seed = 0);

QJsonObject toJson(const OperationLogEntry &entry);
template <>
std::optional<OperationLogEntry> fromJson<OperationLogEntry>(const QJsonValue &value);

} // namespace sorvella

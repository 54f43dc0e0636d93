/*
 * Turns log entries into JSON objects and back, and supplies the texts of their two enumerations.
 * Each enumeration has a raw text, which goes into the JSON, and a Chinese title for display,
 * which does not. toJson() and fromJson() must agree on key names and on which keys may be
 * missing, so a change to a field touches both, as well as the hash.
 */
#include "model/OperationLogEntry.h"

#include "model/Hashing.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// Kept by hand in declaration order. The compiler does not notice a missing entry, so a new action
// has to be added here as well as to both switches below.
template <>
QList<OperationLogAction> allCases<OperationLogAction>()
{
    return {
        OperationLogAction::replaceCustom,
        OperationLogAction::restoreDefault,
        OperationLogAction::applyTheme,
        OperationLogAction::reapplyAll,
        OperationLogAction::refreshCache,
        OperationLogAction::importTheme,
        OperationLogAction::exportTheme,
        OperationLogAction::importBackup,
        OperationLogAction::exportBackup,
        OperationLogAction::importLibrary,
        OperationLogAction::applyLibrary,
        OperationLogAction::deleteLibrary,
        OperationLogAction::renameLibrary,
        OperationLogAction::exportLibrary,
        OperationLogAction::revealLibrary,
        OperationLogAction::cleanupOrphaned,
    };
}

// These texts are part of the stored form: if one is changed, entries written with the old text
// can no longer be read.
QString rawText(OperationLogAction action)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a forgotten action.
    switch (action) {
    case OperationLogAction::replaceCustom:
        return u"replaceCustom"_s;
    case OperationLogAction::restoreDefault:
        return u"restoreDefault"_s;
    case OperationLogAction::applyTheme:
        return u"applyTheme"_s;
    case OperationLogAction::reapplyAll:
        return u"reapplyAll"_s;
    case OperationLogAction::refreshCache:
        return u"refreshCache"_s;
    case OperationLogAction::importTheme:
        return u"importTheme"_s;
    case OperationLogAction::exportTheme:
        return u"exportTheme"_s;
    case OperationLogAction::importBackup:
        return u"importBackup"_s;
    case OperationLogAction::exportBackup:
        return u"exportBackup"_s;
    case OperationLogAction::importLibrary:
        return u"importLibrary"_s;
    case OperationLogAction::applyLibrary:
        return u"applyLibrary"_s;
    case OperationLogAction::deleteLibrary:
        return u"deleteLibrary"_s;
    case OperationLogAction::renameLibrary:
        return u"renameLibrary"_s;
    case OperationLogAction::exportLibrary:
        return u"exportLibrary"_s;
    case OperationLogAction::revealLibrary:
        return u"revealLibrary"_s;
    case OperationLogAction::cleanupOrphaned:
        return u"cleanupOrphaned"_s;
    }
    // Reached only with a value that is none of the enumerators, such as one cast from a number;
    // the result is then a null string.
    return {};
}

// The titles never enter the JSON, so their wording can change without affecting stored entries.
QString title(OperationLogAction action)
{
    switch (action) {
    case OperationLogAction::replaceCustom:
        return u"替换图标"_s;
    case OperationLogAction::restoreDefault:
        return u"恢复默认"_s;
    case OperationLogAction::applyTheme:
        return u"应用主题"_s;
    case OperationLogAction::reapplyAll:
        return u"重新应用"_s;
    case OperationLogAction::refreshCache:
        return u"刷新缓存"_s;
    case OperationLogAction::importTheme:
        return u"导入主题"_s;
    case OperationLogAction::exportTheme:
        return u"导出主题"_s;
    case OperationLogAction::importBackup:
        return u"导入备份"_s;
    case OperationLogAction::exportBackup:
        return u"导出备份"_s;
    case OperationLogAction::importLibrary:
        return u"导入图标"_s;
    case OperationLogAction::applyLibrary:
        return u"应用图库"_s;
    case OperationLogAction::deleteLibrary:
        return u"删除图标"_s;
    case OperationLogAction::renameLibrary:
        return u"重命名图标"_s;
    case OperationLogAction::exportLibrary:
        return u"导出图标"_s;
    case OperationLogAction::revealLibrary:
        return u"显示图标"_s;
    case OperationLogAction::cleanupOrphaned:
        return u"清理孤立配置"_s;
    }
    return {};
}

template <>
QList<OperationLogResult> allCases<OperationLogResult>()
{
    return {OperationLogResult::success, OperationLogResult::failure, OperationLogResult::partial};
}

// Stored by toJson() in the same way as the action's raw text, so these three words are bound to
// existing entries too.
QString rawText(OperationLogResult result)
{
    switch (result) {
    case OperationLogResult::success:
        return u"success"_s;
    case OperationLogResult::failure:
        return u"failure"_s;
    case OperationLogResult::partial:
        return u"partial"_s;
    }
    return {};
}

QString title(OperationLogResult result)
{
    switch (result) {
    case OperationLogResult::success:
        return u"成功"_s;
    case OperationLogResult::failure:
        return u"失败"_s;
    case OperationLogResult::partial:
        return u"部分成功"_s;
    }
    return {};
}

// Takes in all the fields that operator== compares, so equal entries get equal hashes. A field
// added to the struct can be left out here without breaking that, but not the other way round.
size_t qHash(const OperationLogEntry &entry, size_t seed)
{
    return qHashMulti(seed, entry.id, entry.action, entry.result, hashing::optionalValue(entry.appName),
                      hashing::optionalValue(entry.bundleIdentifier), entry.message, entry.createdAt);
}

QJsonObject toJson(const OperationLogEntry &entry)
{
    QJsonObject object;
    object.insert("id"_L1, uuidToJsonText(entry.id));
    object.insert("action"_L1, rawText(entry.action));
    object.insert("result"_L1, rawText(entry.result));
    // Without an application name or bundle identifier the key is left out altogether, which
    // fromJson() accepts.
    json::insertOptional(object, "appName"_L1, entry.appName);
    json::insertOptional(object, "bundleIdentifier"_L1, entry.bundleIdentifier);
    object.insert("message"_L1, entry.message);
    // Only whole seconds are written, so an entry whose time has milliseconds does not compare
    // equal to itself after being read back.
    object.insert("createdAt"_L1, dateToJsonText(entry.createdAt));
    return object;
}

template <>
std::optional<OperationLogEntry> fromJson<OperationLogEntry>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::requiredUuid(object, "id"_L1);
    const auto action = json::requiredEnum<OperationLogAction>(object, "action"_L1);
    const auto result = json::requiredEnum<OperationLogResult>(object, "result"_L1);
    // Two layers: the outer optional is empty only when the value has the wrong type, the inner
    // one when the key is missing or null.
    const auto appName = json::optionalString(object, "appName"_L1);
    const auto bundleIdentifier = json::optionalString(object, "bundleIdentifier"_L1);
    const auto message = json::requiredString(object, "message"_L1);
    const auto createdAt = json::requiredDate(object, "createdAt"_L1);
    // One bad field rejects the whole entry. For the two optional fields this tests the outer
    // layer, so a missing name passes while a number in its place fails.
    if (!id || !action || !result || !appName || !bundleIdentifier || !message || !createdAt)
        return std::nullopt;
    // Filled by position in the member order of OperationLogEntry. For the optional fields the
    // star removes just the outer layer, and the inner optional is stored as it is.
    return OperationLogEntry{*id, *action, *result, *appName, *bundleIdentifier, *message, *createdAt};
}

} // namespace sorvella

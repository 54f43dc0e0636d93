/*
 * Turns saved replacement records into JSON and back, hashes them, and decides which bundle date a
 * record carries. toJson and fromJson mirror each other key by key, with the source stored as its
 * raw text. The date helpers work on a single record, and replacementFor picks that record out of
 * a keyed list.
 */
#include "model/IconReplacement.h"

#include "model/Hashing.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// fromRawText searches only this list, so a case left out here would have a text but could not be
// found from it.
template <>
QList<IconReplacementSource> allCases<IconReplacementSource>()
{
    return {IconReplacementSource::custom, IconReplacementSource::theme};
}

// These texts end up in saved records and are compared exactly, so changing one leaves records
// saved with the old text without a case.
QString rawText(IconReplacementSource source)
{
    switch (source) {
    case IconReplacementSource::custom:
        return u"custom"_s;
    case IconReplacementSource::theme:
        return u"theme"_s;
    }
    return {};
}

// The result is a copy; changing it leaves the list as it was.
std::optional<IconReplacement> replacementFor(const QMap<QString, IconReplacement> &records,
                                              const QString &bundleIdentifier)
{
    const auto found = records.constFind(bundleIdentifier);
    return found == records.constEnd() ? std::nullopt : std::optional(*found);
}

// An absent record matches no date, not even an absent one. A present record without a date does
// match an absent bundle date.
bool isDatedAs(const std::optional<IconReplacement> &record, const std::optional<QDateTime> &bundleDate)
{
    return record && record->appModificationDate == bundleDate;
}

// With 10:00 before and 10:05 now, a record dated 10:00 becomes 10:05, while one dated 09:00 stays
// at 09:00. An absent record comes back absent.
std::optional<IconReplacement> datedAfterPutBack(std::optional<IconReplacement> record,
                                                 const std::optional<QDateTime> &dateBefore,
                                                 const std::optional<QDateTime> &dateNow)
{
    if (isDatedAs(record, dateBefore))
        record->appModificationDate = dateNow;
    return record;
}

// Covers the same fields as the defaulted equality; a field added to the record belongs here too,
// or records differing only in it collide.
size_t qHash(const IconReplacement &replacement, size_t seed)
{
    return qHashMulti(seed, replacement.bundleIdentifier, replacement.appPath, replacement.appVersion,
                      hashing::optionalValue(replacement.appModificationDate), replacement.source,
                      replacement.displayName, hashing::optionalValue(replacement.themeID),
                      hashing::optionalValue(replacement.iconFileName), replacement.appliedAt);
}

QJsonObject toJson(const IconReplacement &replacement)
{
    QJsonObject object;
    object.insert("bundleIdentifier"_L1, replacement.bundleIdentifier);
    object.insert("appPath"_L1, replacement.appPath);
    object.insert("appVersion"_L1, replacement.appVersion);
    json::insertOptional(object, "appModificationDate"_L1, replacement.appModificationDate);
    object.insert("source"_L1, rawText(replacement.source));
    object.insert("displayName"_L1, replacement.displayName);
    json::insertOptional(object, "themeID"_L1, replacement.themeID);
    json::insertOptional(object, "iconFileName"_L1, replacement.iconFileName);
    object.insert("appliedAt"_L1, dateToJsonText(replacement.appliedAt));
    return object;
}

template <>
std::optional<IconReplacement> fromJson<IconReplacement>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto bundleIdentifier = json::requiredString(object, "bundleIdentifier"_L1);
    const auto appPath = json::requiredString(object, "appPath"_L1);
    const auto appVersion = json::requiredString(object, "appVersion"_L1);
    const auto appModificationDate = json::optionalDate(object, "appModificationDate"_L1);
    const auto source = json::requiredEnum<IconReplacementSource>(object, "source"_L1);
    const auto displayName = json::requiredString(object, "displayName"_L1);
    const auto themeID = json::optionalString(object, "themeID"_L1);
    const auto iconFileName = json::optionalString(object, "iconFileName"_L1);
    const auto appliedAt = json::requiredDate(object, "appliedAt"_L1);
    // One empty lookup rejects the whole record, so no half-filled record comes out.
    if (!bundleIdentifier || !appPath || !appVersion || !appModificationDate || !source || !displayName || !themeID
        || !iconFileName || !appliedAt)
        return std::nullopt;
    // Values are matched by position: the order must follow the struct's declaration, and two
    // swapped strings would still compile.
    return IconReplacement{*bundleIdentifier, *appPath, *appVersion, *appModificationDate, *source,
                           *displayName,      *themeID, *iconFileName, *appliedAt};
}

} // namespace sorvella

/*
 * Turns a journal target into a JSON object and back. The writer leaves out an empty recordBefore
 * or iconBefore, and the reader takes a missing or null key as that same empty value, so both
 * directions agree. Reading is all or nothing: one malformed field, nested record or checksum
 * gives no target at all.
 */
#include "model/RunJournalTarget.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

// Exactly 64 characters, 32 bytes at two digits each; upper-case digits fail, so one digest has
// one spelling.
bool isSha256Text(const QString &text)
{
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// A checksum key of its own: an icon object that is present but empty says
// the bundle had no custom icon.
std::optional<std::optional<JournaledIcon>> optionalJournaledIcon(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // The outer value is present and the inner one empty: a success that says nothing about the
    // icon.
    if (value.isUndefined() || value.isNull())
        return std::optional<JournaledIcon>();
    if (!value.isObject())
        return std::nullopt;
    const auto checksum = json::optionalString(value.toObject(), "checksum"_L1);
    if (!checksum || (*checksum && !isSha256Text(**checksum)))
        return std::nullopt;
    return std::optional(JournaledIcon{*checksum});
}

} // namespace

QJsonObject toJson(const RunJournalTarget &target)
{
    QJsonObject object;
    if (target.recordBefore)
        object.insert("recordBefore"_L1, toJson(*target.recordBefore));
    json::insertOptional(object, "dateBefore"_L1, target.dateBefore);
    object.insert("recordAfter"_L1, toJson(target.recordAfter));
    json::insertOptional(object, "iconChecksum"_L1, target.iconChecksum);
    // Written even when the checksum is none, because a missing object would read back as no
    // statement about the icon instead of no custom icon.
    if (target.iconBefore) {
        QJsonObject iconBefore;
        json::insertOptional(iconBefore, "checksum"_L1, target.iconBefore->checksum);
        object.insert("iconBefore"_L1, iconBefore);
    }
    return object;
}

template <>
std::optional<RunJournalTarget> fromJson<RunJournalTarget>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue before = object.value("recordBefore"_L1);
    std::optional<IconReplacement> recordBefore;
    // Tested here because fromJson fails on a missing or null value, which for this key only means
    // there was no earlier record.
    if (!before.isUndefined() && !before.isNull()) {
        recordBefore = fromJson<IconReplacement>(before);
        if (!recordBefore)
            return std::nullopt;
    }
    const auto dateBefore = json::optionalDate(object, "dateBefore"_L1);
    const std::optional<IconReplacement> recordAfter = fromJson<IconReplacement>(object.value("recordAfter"_L1));
    const auto iconChecksum = json::optionalString(object, "iconChecksum"_L1);
    const auto iconBefore = optionalJournaledIcon(object, "iconBefore"_L1);
    // An empty outer optional is a failed read; an empty inner one is valid, so the checksum's
    // form is tested only when there is text.
    if (!dateBefore || !recordAfter || !iconChecksum || (*iconChecksum && !isSha256Text(**iconChecksum))
        || !iconBefore)
        return std::nullopt;
    return RunJournalTarget{std::move(recordBefore), *dateBefore, *recordAfter, *iconChecksum, *iconBefore};
}

} // namespace sorvella

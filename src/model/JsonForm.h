#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include "model/EnumText.h"

#include <optional>

namespace sorvella {

// Reads one record from its JSON form. Strict: a missing or null required key,
// a value of the wrong JSON type, an unknown enumeration text, or a malformed
// UUID or date gives no record. Unknown keys are ignored.
template <typename T>
std::optional<T> fromJson(const QJsonValue &value);

// A whole array fails when one of its records fails.
template <typename T>
std::optional<QList<T>> listFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<T> records;
    const QJsonArray array = value.toArray();
    records.reserve(array.size());
    for (const QJsonValue &element : array) {
        std::optional<T> record = fromJson<T>(element);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

template <typename T>
QJsonArray listToJson(const QList<T> &records)
{
    QJsonArray array;
    for (const T &record : records)
        array.append(toJson(record));
    return array;
}

// Parses a whole file's bytes as one JSON value; no value when it is not JSON.
std::optional<QJsonValue> parseJson(const QByteArray &bytes);

// Pretty-printed, keys sorted (QJsonObject keeps them sorted), UTF-8.
QByteArray encodeJson(const QJsonValue &value);

// Dates: ISO 8601 internet date-time in UTC, whole seconds, "Z". Reading also
// takes a "+hh:mm"/"-hh:mm" offset; never a fraction or a missing zone.
QString dateToJsonText(const QDateTime &date);
std::optional<QDateTime> dateFromJsonText(const QString &text);

// UUIDs: 8-4-4-4-12 hexadecimal, written in upper case; braces are not accepted.
QString uuidToJsonText(const QUuid &uuid);
std::optional<QUuid> uuidFromJsonText(const QString &text);

// Field readers for a JSON object; each gives no value when the key is missing,
// null or of the wrong type.
namespace json {
std::optional<QString> requiredString(const QJsonObject &object, QLatin1StringView key);
std::optional<bool> requiredBool(const QJsonObject &object, QLatin1StringView key);
std::optional<qint64> requiredInteger(const QJsonObject &object, QLatin1StringView key);
std::optional<QDateTime> requiredDate(const QJsonObject &object, QLatin1StringView key);
std::optional<QUuid> requiredUuid(const QJsonObject &object, QLatin1StringView key);

// Optional fields: an absent or null key is a present "no value" (the outer
// optional holds an empty inner one); a value of the wrong type fails.
std::optional<std::optional<QString>> optionalString(const QJsonObject &object, QLatin1StringView key);
std::optional<std::optional<QDateTime>> optionalDate(const QJsonObject &object, QLatin1StringView key);

template <typename Enum>
std::optional<Enum> requiredEnum(const QJsonObject &object, QLatin1StringView key)
{
    const std::optional<QString> text = requiredString(object, key);
    return text ? fromRawText<Enum>(*text) : std::nullopt;
}

void insertOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &value);
void insertOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QDateTime> &value);
} // namespace json

} // namespace sorvella

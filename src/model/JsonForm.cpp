/*
 * Converts between JSON bytes, JSON values and the text forms of dates and UUIDs, and reads typed
 * fields out of JSON objects. Failure is an empty optional without a reason. The field readers are
 * layered: requiredDate() and requiredUuid() take the text from requiredString() and pass it to
 * the text parsers, so a missing key, a wrong type and malformed text look the same to the caller.
 */
#include "model/JsonForm.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace sorvella {

std::optional<QJsonValue> parseJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // An empty [] or {} is still a container, so it comes back as a value and not as a failure.
    if (document.isArray())
        return QJsonValue(document.array());
    if (document.isObject())
        return QJsonValue(document.object());
    return std::nullopt;
}

QByteArray encodeJson(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented);
    // A document holds only containers; a lone value is written as its array element.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts off the two brackets: true is wrapped as the six bytes [true], and the four from index
    // 1 are kept. This relies on the compact form, since the indented one puts white space inside
    // the brackets.
    return wrapped.mid(1, wrapped.size() - 2);
}

QString dateToJsonText(const QDateTime &date)
{
    // Written by hand: every record carries dates, and Qt's formatter costs a
    // fifth of writing a long record list.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // The fast path needs a year that fits four digits. Other years go to Qt's formatter, as does
    // an invalid date, for which it gives an empty string.
    if (!day.isValid() || !time.isValid() || day.year() < 0 || day.year() > 9999)
        return utc.toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
    char text[32];
    // Always 20 characters here, so the buffer is large enough. Milliseconds are dropped, not
    // rounded: 10:00:59.900 is written as 10:00:59.
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(),
                                     day.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text, length);
}

namespace {

// The number written with `count` ASCII digits at `at`; -1 when anything else is there.
int asciiNumber(const QString &text, qsizetype at, int count)
{
    int value = 0;
    // The caller must make sure the whole range lies inside the text; dateFromJsonText() does so
    // by checking the length first.
    for (qsizetype index = at; index < at + count; ++index) {
        const char16_t digit = text.at(index).unicode();
        if (digit < u'0' || digit > u'9')
            return -1;
        // For "2024" the value grows 2, 20, 202, 2024. No sign is accepted, so a real result is
        // never negative and -1 stays free to mean failure.
        value = value * 10 + (digit - u'0');
    }
    return value;
}

} // namespace

std::optional<QDateTime> dateFromJsonText(const QString &text)
{
    // Exactly yyyy-MM-ddTHH:mm:ss, then "Z" or an offset ±HH:mm, in ASCII
    // digits: Qt's ISO reader also accepts fractions, missing zones and other digits.
    const bool utcForm = text.size() == 20;
    // Date and time take 19 characters; "Z" makes 20 and an offset such as +08:00 makes 25. This
    // test must come first, because the fixed positions read below depend on it.
    if (!utcForm && text.size() != 25)
        return std::nullopt;
    for (const auto &[at, separator] : {std::pair{4, u'-'}, {7, u'-'}, {10, u'T'}, {13, u':'}, {16, u':'}}) {
        if (text.at(at) != separator)
            return std::nullopt;
    }
    const int fields[] = {asciiNumber(text, 0, 4),  asciiNumber(text, 5, 2),  asciiNumber(text, 8, 2),
                          asciiNumber(text, 11, 2), asciiNumber(text, 14, 2), asciiNumber(text, 17, 2)};
    if (std::any_of(std::begin(fields), std::end(fields), [](int field) { return field < 0; }))
        return std::nullopt;

    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // Digits alone do not make a date: 2023-02-30 and the time 24:00:00 get this far and are
    // rejected here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    if (utcForm) {
        if (text.at(19) != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text.at(19);
        const int hours = asciiNumber(text, 20, 2);
        const int minutes = asciiNumber(text, 23, 2);
        if ((sign != u'+' && sign != u'-') || text.at(22) != u':' || hours < 0 || minutes < 0 || hours > 23
            || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (sign == u'-')
            offsetSeconds = -offsetSeconds;
    }
    // The offset is taken away to reach UTC: 2024-01-01T08:00:00+08:00 has an offset of 28800
    // seconds and becomes 2024-01-01T00:00:00Z.
    const QDateTime utc = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

QString uuidToJsonText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromJsonText(const QString &text)
{
    static const QRegularExpression pattern(
        u"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"_s);
    // Checked before QUuid sees the text, because fromString() also takes braces and reports a
    // failure only as a null UUID.
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

namespace json {

std::optional<QString> requiredString(const QJsonObject &object, QLatin1StringView key)
{
    // A missing key reads as an undefined value, so the one type test covers missing, null and
    // wrongly typed alike. An empty string passes.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> requiredBool(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> requiredInteger(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    // toInteger falls back to its default unless the number is whole and fits;
    // two different defaults tell a fallback from a real value.
    const qint64 first = value.toInteger(0);
    const qint64 second = value.toInteger(1);
    // 5 gives 5 twice and a real 0 gives 0 twice, but 2.5 gives 0 and then 1, so it is refused.
    if (first != second)
        return std::nullopt;
    return first;
}

std::optional<QDateTime> requiredDate(const QJsonObject &object, QLatin1StringView key)
{
    const std::optional<QString> text = requiredString(object, key);
    return text ? dateFromJsonText(*text) : std::nullopt;
}

std::optional<QUuid> requiredUuid(const QJsonObject &object, QLatin1StringView key)
{
    const std::optional<QString> text = requiredString(object, key);
    return text ? uuidFromJsonText(*text) : std::nullopt;
}

std::optional<std::optional<QString>> optionalString(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<QString>();
    if (!value.isString())
        return std::nullopt;
    return std::optional<QString>(value.toString());
}

std::optional<std::optional<QDateTime>> optionalDate(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<QDateTime>();
    if (!value.isString())
        return std::nullopt;
    const std::optional<QDateTime> date = dateFromJsonText(value.toString());
    // Text that is present but is not a date fails the field; it does not count as absent.
    if (!date)
        return std::nullopt;
    return std::optional<QDateTime>(*date);
}

// An empty optional leaves the key out instead of writing null, and optionalString() reads the
// missing key back as "no value". An empty string is still written.
void insertOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &value)
{
    if (value)
        object.insert(key, *value);
}

void insertOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QDateTime> &value)
{
    if (value)
        object.insert(key, dateToJsonText(*value));
}

} // namespace json

} // namespace sorvella

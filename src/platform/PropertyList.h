#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace sorvella {

// Reads a property list in XML (UTF-8 or UTF-16) or binary form. Texts come
// back as QString, integers as qint64, reals as
// double, booleans, data as QByteArray, dates as QDateTime in UTC, arrays as
// QVariantList and dictionaries as QVariantMap. Nothing when unreadable.
std::optional<QVariant> parsePropertyList(const QByteArray &data);

// Whether the bytes look like an XML property list, in any Unicode encoding.
bool looksLikeXmlPropertyList(const QByteArray &data);

} // namespace sorvella

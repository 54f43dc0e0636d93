#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace sorvella {

// Reads a ".strings" table: a binary or XML property list, or the old-style
// text form (`"key" = "value";` with comments), in UTF-8 or UTF-16. Nothing
// when it cannot be read or is not a dictionary.
std::optional<QVariantMap> parseStringsFile(const QByteArray &data);

} // namespace sorvella

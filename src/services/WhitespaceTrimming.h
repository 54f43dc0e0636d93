#pragma once

#include <QString>

namespace sorvella {

// Trims white space and line breaks from both ends: Unicode category Z,
// U+000A to U+000D and U+0085. A tab is kept, unlike QString::trimmed().
QString trimmedWhitespaceAndNewlines(const QString &text);

} // namespace sorvella

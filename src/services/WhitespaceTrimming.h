#pragma once

#include <QString>

namespace sorvella {

// Trims white space and line breaks from both ends: Unicode category Z,
// the tab, U+000A to U+000D and U+0085, as the Unicode white-space set has them.
QString trimmedWhitespaceAndNewlines(const QString &text);

} // namespace sorvella

#pragma once

#include <QFont>

namespace sorvella {

// The interface font at a size in points. A point here is one logical pixel,
// as on the desktop the measures were drawn for, so sizes are pixel sizes and
// do not grow with the screen's nominal DPI.
QFont systemFont(int size, QFont::Weight weight = QFont::Normal);

// The size of text (and symbols) where no size is named.
inline constexpr int defaultSystemFontSize = 13;

} // namespace sorvella

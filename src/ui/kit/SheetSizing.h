#pragma once

class QLayout;

namespace sorvella {

// The height a sheet's layout needs at a fixed width, wrapped texts included.
int layoutHeightForWidth(const QLayout *layout, int width);

} // namespace sorvella

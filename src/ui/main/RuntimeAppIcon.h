#pragma once

#include <QImage>

namespace sorvella {

// The application's icon, drawn afresh at each call: a teal rounded tile with
// a translucent bar and a white plus, on a transparent 512 x 512 canvas.
QImage makeRuntimeAppIcon();

} // namespace sorvella

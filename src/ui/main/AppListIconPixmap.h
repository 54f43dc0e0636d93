#pragma once

#include "model/IconImage.h"

#include <QPixmap>
#include <QSizeF>

namespace sorvella {

// An application icon drawn for the screen: the best bitmap of the image,
// smoothly scaled to the box at the device pixel ratio and clipped to a
// rounded rectangle (radius 0: no clip). Stretching fills the box exactly;
// fitting keeps the aspect ratio and centres the image in it. A null or
// empty image gives a transparent pixmap. GUI thread only.
enum class IconScaling { stretch, fit };

QPixmap iconPixmap(const IconImage &icon, QSizeF box, qreal cornerRadius, qreal devicePixelRatio,
                   IconScaling scaling = IconScaling::stretch);

} // namespace sorvella

#pragma once

#include "model/IconImage.h"

namespace sorvella {

// Turns any image into the standard icon image: 512 x 512 points holding
// square bitmaps of 1024, 512, 256, 128, 64, 32 and 16 pixels, the source
// drawn aspect-fill, centred, smoothly scaled, on transparent.
class IconImageProcessor
{
public:
    static const QList<int> &bitmapSizes();

    // A source whose width or height in points is not above 0 is returned
    // as it is. Never fails: a bitmap that cannot be allocated is left out.
    // A source moved in is converted in place, so a large one is not copied.
    IconImage normalizedImage(IconImage source) const;
};

} // namespace sorvella

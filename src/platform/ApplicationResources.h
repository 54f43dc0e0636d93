#pragma once

#include <QString>

namespace sorvella {

// The folder of the application's own resources ("DefaultLibraryIcons",
// "BundledThemes"): next to the executable when run from the build tree,
// else in the installed data folder. Empty when neither exists.
QString applicationResourcesDirectory();

} // namespace sorvella

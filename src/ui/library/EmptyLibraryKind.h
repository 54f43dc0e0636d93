#pragma once

namespace sorvella {

// Why the library screen has no grid to show.
enum class EmptyLibraryKind {
    noItems,   // the library holds nothing at all
    noResults, // the search matches none of its entries
};

} // namespace sorvella

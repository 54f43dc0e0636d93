#pragma once

#include <QHashFunctions>

#include <optional>

namespace sorvella::hashing {

// Absent and present values hash apart, so an absent field and an empty one differ.
template <typename T>
size_t optionalValue(const std::optional<T> &value, size_t seed = 0)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

} // namespace sorvella::hashing

#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace sorvella {

// Every enumeration of the model lists its cases through a specialisation of
// allCases<E>() and names them through an overload of rawText(E).
template <typename Enum>
QList<Enum> allCases();

// The case whose raw text equals the text exactly; no case otherwise.
template <typename Enum>
std::optional<Enum> fromRawText(const QString &text)
{
    for (Enum value : allCases<Enum>()) {
        if (rawText(value) == text)
            return value;
    }
    return std::nullopt;
}

// The enumerations compare and hash by case; Qt has no hash for enumerations.
// Single-argument form: Qt derives the seeded one from it.
template <typename Enum>
    requires std::is_enum_v<Enum>
size_t qHash(Enum value) noexcept
{
    return ::qHash(static_cast<std::underlying_type_t<Enum>>(value));
}

} // namespace sorvella

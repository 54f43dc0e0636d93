#pragma once

#include <QList>
#include <QString>

#include <optional>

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

} // namespace sorvella

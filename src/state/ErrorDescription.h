#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace sorvella {

// The text shown and logged for a caught error: the description of our own
// error types (the Chinese message, or a file error's system text), else what().
QString errorDescription(const std::exception &error);

// The texts of the errors of many steps, in their order; none where a step had none.
template <typename Error>
QList<std::optional<QString>> errorDescriptions(const QList<std::optional<Error>> &errors)
{
    QList<std::optional<QString>> texts;
    for (const std::optional<Error> &error : errors)
        texts.append(error ? std::optional(errorDescription(*error)) : std::nullopt);
    return texts;
}

} // namespace sorvella

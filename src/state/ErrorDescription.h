#pragma once

#include <QString>

#include <exception>

namespace sorvella {

// The text shown and logged for a caught error: the Chinese description of
// our own error types, the carried system text of a FileError, else what().
QString errorDescription(const std::exception &error);

} // namespace sorvella

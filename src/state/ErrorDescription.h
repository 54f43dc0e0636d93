#pragma once

#include <QString>

#include <exception>

namespace sorvella {

// The text shown and logged for a caught error: the description of our own
// error types (the Chinese message, or a file error's system text), else what().
QString errorDescription(const std::exception &error);

} // namespace sorvella

#pragma once

#include <QString>

#include <functional>

namespace sorvella {

// Whether the user may write to a path. Replaceable so that tests running as
// root, which may write anywhere, can still meet a bundle they may not change.
using WritabilityCheck = std::function<bool(const QString &path)>;

// The user's own write access to the path, as the system reports it.
bool isWritableByUser(const QString &path);

} // namespace sorvella

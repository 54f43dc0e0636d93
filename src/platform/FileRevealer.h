#pragma once

#include <QString>

#include <optional>

namespace sorvella {

// Shows a file or folder to the user in the desktop's file manager, selected
// in the window of its enclosing folder. The file manager works on its own
// once the desktop has taken the request.
class FileRevealer
{
public:
    virtual ~FileRevealer();
    // Nothing when the desktop took the request; otherwise why it did not.
    [[nodiscard]] virtual std::optional<QString> reveal(const QString &path) = 0;
};

} // namespace sorvella

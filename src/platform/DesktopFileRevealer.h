#pragma once

#include "platform/FileRevealer.h"

namespace sorvella {

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems)
// to select the item; without one, opens the enclosing folder. Refused when
// neither way reaches a program that takes the request.
class DesktopFileRevealer : public FileRevealer
{
public:
    [[nodiscard]] std::optional<QString> reveal(const QString &path) override;
};

} // namespace sorvella

#pragma once

#include "platform/FileRevealer.h"

namespace sorvella {

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems)
// to select the item; without one, opens the enclosing folder.
class DesktopFileRevealer : public FileRevealer
{
public:
    void reveal(const QString &path) override;
};

} // namespace sorvella

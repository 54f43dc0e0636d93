#pragma once

#include "platform/FileRevealer.h"

#include <QString>

#include <memory>

namespace sorvella {

// Shows folders and files in the desktop's file manager.
class WorkspaceOpener
{
public:
    WorkspaceOpener();
    explicit WorkspaceOpener(std::shared_ptr<FileRevealer> revealer);

    // Creates the folder with its missing parents, then shows it selected.
    // Throws FileError when it cannot be created; nothing is shown then.
    void openDirectory(const QString &folder) const;
    // Shows the file or folder selected; checks and creates nothing, never fails.
    void reveal(const QString &path) const;

private:
    std::shared_ptr<FileRevealer> m_revealer;
};

} // namespace sorvella

#pragma once

#include "platform/FileRevealer.h"

#include <QString>

#include <memory>
#include <optional>

namespace sorvella {

// Shows folders and files in the desktop's file manager.
class WorkspaceOpener
{
public:
    WorkspaceOpener();
    explicit WorkspaceOpener(std::shared_ptr<FileRevealer> revealer);

    // Creates the folder with its missing parents, then shows it selected.
    // Throws FileError when it cannot be created; nothing is shown then.
    // Returns why the desktop refused to show it; nothing when it took the request.
    [[nodiscard]] std::optional<QString> openDirectory(const QString &folder) const;
    // Shows the file or folder selected; checks and creates nothing. Returns
    // why the desktop refused; nothing when it took the request.
    [[nodiscard]] std::optional<QString> reveal(const QString &path) const;

private:
    std::shared_ptr<FileRevealer> m_revealer;
};

} // namespace sorvella

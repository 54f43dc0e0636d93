/*
 * Passes requests to show files on to a replaceable revealer, which is the desktop's own by
 * default.
 */
#include "services/WorkspaceOpener.h"

#include "platform/DesktopFileRevealer.h"
#include "platform/FileOperations.h"

namespace sorvella {

WorkspaceOpener::WorkspaceOpener()
    : WorkspaceOpener(std::make_shared<DesktopFileRevealer>())
{
}

WorkspaceOpener::WorkspaceOpener(std::shared_ptr<FileRevealer> revealer)
    : m_revealer(std::move(revealer))
{
}

std::optional<QString> WorkspaceOpener::openDirectory(const QString &folder) const
{
    // Comes first, so that a failure throws before the desktop is asked to show anything.
    makeFolder(folder);
    return m_revealer->reveal(folder);
}

std::optional<QString> WorkspaceOpener::reveal(const QString &path) const
{
    return m_revealer->reveal(path);
}

} // namespace sorvella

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

void WorkspaceOpener::openDirectory(const QString &folder) const
{
    makeFolder(folder);
    m_revealer->reveal(folder);
}

void WorkspaceOpener::reveal(const QString &path) const
{
    m_revealer->reveal(path);
}

} // namespace sorvella

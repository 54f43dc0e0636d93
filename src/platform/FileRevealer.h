#pragma once

#include <QString>

namespace sorvella {

// Shows a file or folder to the user in the desktop's file manager, selected
// in the window of its enclosing folder. Asynchronous and fire-and-forget.
class FileRevealer
{
public:
    virtual ~FileRevealer();
    virtual void reveal(const QString &path) = 0;
};

} // namespace sorvella

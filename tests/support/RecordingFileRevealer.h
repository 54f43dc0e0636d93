#pragma once

#include "platform/FileRevealer.h"

#include <QStringList>

namespace sorvella::testing {

// Records what would have been shown in the file manager.
class RecordingFileRevealer : public FileRevealer
{
public:
    void reveal(const QString &path) override { revealed.append(path); }

    QStringList revealed;
};

} // namespace sorvella::testing

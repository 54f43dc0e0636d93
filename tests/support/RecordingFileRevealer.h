#pragma once

#include "platform/FileRevealer.h"

#include <QStringList>

namespace sorvella::testing {

// Records what would have been shown in the file manager. With a refusal set
// it stands for a desktop that does not take the request.
class RecordingFileRevealer : public FileRevealer
{
public:
    std::optional<QString> reveal(const QString &path) override
    {
        revealed.append(path);
        return refusal;
    }

    QStringList revealed;
    std::optional<QString> refusal;
};

} // namespace sorvella::testing

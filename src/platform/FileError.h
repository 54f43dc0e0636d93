#pragma once

#include "platform/DescribedError.h"

namespace sorvella {

// A file-system or coding failure, carrying the platform's own error text.
class FileError : public DescribedError
{
public:
    explicit FileError(QString text)
        : DescribedError(std::move(text))
    {
    }
};

} // namespace sorvella

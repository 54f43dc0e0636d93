#pragma once

#include "platform/DescribedError.h"

#include <cstring>

namespace sorvella {

// A file-system or coding failure, carrying the platform's own error text.
class FileError : public DescribedError
{
public:
    explicit FileError(QString text)
        : DescribedError(std::move(text))
    {
    }

    // A write of the file that did not happen, with the system's text for the error number.
    static FileError ofWrite(const QString &path, int error)
    {
        return FileError(
            QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
};

} // namespace sorvella

#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/RegularFile.h"
#include "platform/StagedFile.h"

namespace sorvella {

void writeFileAtomically(const QString &path, const QByteArray &content)
{
    // A temporary file renamed over the target replaces a link there itself;
    // QSaveFile would write through it.
    StagedFile::writeFlushed(path, content).commit();
}

QByteArray readWholeFile(const QString &path)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file)
        throw FileError(QStringLiteral("无法读取文件 %1：%2").arg(path, QStringLiteral("无法打开，或不是普通文件")));
    std::optional<QByteArray> content = file->readAll(maximumWholeFileSize);
    if (!content)
        throw FileError(QStringLiteral("无法读取文件 %1：%2").arg(path, QStringLiteral("文件过大或读取失败")));
    return *content;
}

} // namespace sorvella

#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace sorvella {

namespace {

FileError writeError(const QString &path, const QString &reason)
{
    return FileError(QStringLiteral("无法写入文件 %1：%2").arg(path, reason));
}

FileError writeError(const QString &path, int error)
{
    return writeError(path, QString::fromLocal8Bit(std::strerror(error)));
}

// A rename is an entry in its folder: without this a power loss may bring
// back the old entry, or none. A file system that cannot flush a folder
// (EINVAL) is taken as it is.
void syncFolder(const QString &folder, const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw writeError(path, errno);
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    if (error != 0 && error != EINVAL)
        throw writeError(path, error);
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &content)
{
    const QFileInfo target(path);
    makeFolder(target.absolutePath());

    // QSaveFile would write through a link at the target; a temporary file
    // renamed over the target replaces the link itself.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw writeError(path, temporary.errorString());
    if (temporary.write(content) != content.size() || !temporary.flush())
        throw writeError(path, temporary.errorString());
    // On disk before the rename, or a power loss may leave the new name on an empty file.
    if (::fsync(temporary.handle()) != 0)
        throw writeError(path, errno);
    temporary.close();

    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        throw writeError(path, errno);
    temporary.setAutoRemove(false);
    // Keep the usual permissions of a new file rather than the temporary's 0600.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    syncFolder(target.absolutePath(), path);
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

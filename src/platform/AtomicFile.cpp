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

namespace sorvella {

void writeFileAtomically(const QString &path, const QByteArray &content)
{
    const QFileInfo target(path);
    makeFolder(target.absolutePath());

    // QSaveFile would write through a link at the target; a temporary file
    // renamed over the target replaces the link itself.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw FileError(QStringLiteral("无法写入文件 %1：%2").arg(path, temporary.errorString()));
    if (temporary.write(content) != content.size() || !temporary.flush())
        throw FileError(QStringLiteral("无法写入文件 %1：%2").arg(path, temporary.errorString()));
    temporary.close();

    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        throw FileError(QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    temporary.setAutoRemove(false);
    // Keep the usual permissions of a new file rather than the temporary's 0600.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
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

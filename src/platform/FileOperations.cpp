/*
 * Answers questions about paths and creates, copies, moves and removes files and folders, throwing
 * FileError when a change fails. Containment is judged on resolved paths, which entryInsideFolder
 * and copyFolderTree rely on to refuse names that lead elsewhere or back into the source. Copying
 * a tree goes through makeFolder and copyFile, and copyFile clears its target with removePath.
 * Nothing is rolled back when a later step throws.
 */
#include "platform/FileOperations.h"

#include "platform/FileError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sorvella {

namespace {

// Call it straight after the failing call, before anything else can change errno.
QString systemErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Resolves links of the longest existing prefix and appends the rest, so a
// path that does not exist yet still compares by where it would be.
QString resolvedPath(const QString &path)
{
    QString existing = QFileInfo(path).absoluteFilePath();
    QStringList missing;
    // With only /a existing, /a/b/c puts c and then b in front of the list and stops at /a. If /a
    // links to /x, the result is /x/b/c.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.absolutePath();
        // The root is its own parent, so without this the loop could run forever.
        if (parent == existing)
            break;
        missing.prepend(info.fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, as when the loop stopped without
    // finding an existing folder.
    if (resolved.isEmpty())
        resolved = QDir::cleanPath(existing);
    for (const QString &part : std::as_const(missing))
        resolved = QDir::cleanPath(resolved + QLatin1Char('/') + part);
    return resolved;
}

} // namespace

bool pathExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, which still occupies the name.
    return info.exists() || info.isSymLink();
}

bool isFileOrFolder(const QString &path)
{
    const QFileInfo info(path);
    // Both tests follow links, so a link to a file or folder counts and a dangling one does not.
    return info.isFile() || info.isDir();
}

QString firstFreePath(const QString &stem, const QString &suffix)
{
    QString path = stem + suffix;
    // The plain name counts as the first, so with icon.png and icon-2.png taken the result is
    // icon-3.png.
    for (int counter = 2; pathExists(path); ++counter)
        path = stem + QLatin1Char('-') + QString::number(counter) + suffix;
    return path;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    const QString innerPath = resolvedPath(inner);
    const QString outerPath = resolvedPath(outer);
    if (innerPath == outerPath)
        return true;
    // The closing slash keeps /a/bc from counting as inside /a/b; the root already ends in one.
    const QString prefix = outerPath.endsWith(QLatin1Char('/')) ? outerPath : outerPath + QLatin1Char('/');
    return innerPath.startsWith(prefix);
}

QString entryInsideFolder(const QString &folder, const QString &fileName)
{
    if (!isPlainFileName(fileName))
        return {};
    const QString entry = folder + QLatin1Char('/') + fileName;
    // A link to the folder itself is no entry of it either.
    if (!isSameOrInside(entry, folder) || isSameOrInside(folder, entry))
        return {};
    return entry;
}

void makeFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw FileError(QStringLiteral("无法创建文件夹 %1").arg(path));
}

void copyFile(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (!info.isFile())
        throw FileError(QStringLiteral("找不到文件 %1").arg(source));
    // QFile::copy refuses an existing target, so whatever stands there goes first, a dangling link
    // included.
    if (QFileInfo(target).isSymLink() || QFileInfo::exists(target))
        removePath(target);
    makeFolder(QFileInfo(target).absolutePath());
    QFile file(source);
    if (!file.copy(target))
        throw FileError(QStringLiteral("无法复制文件 %1 到 %2：%3").arg(source, target, file.errorString()));
}

void copyFolderTree(const QString &source, const QString &target,
                    const std::function<bool(const QString &fileName)> &leaveOut)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir() || sourceInfo.isSymLink())
        throw FileError(QStringLiteral("找不到文件夹 %1").arg(source));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        throw FileError(QStringLiteral("目标已存在：%1").arg(target));
    // A target inside the source would make the walk below meet its own output.
    if (isSameOrInside(target, source))
        throw FileError(QStringLiteral("无法把文件夹复制到它自己里面：%1").arg(target));

    makeFolder(target);
    const QDir sourceDir(sourceInfo.absoluteFilePath());
    QDirIterator entries(sourceDir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        // Links and special files could point anywhere; only real content is copied.
        if (entry.isSymLink())
            continue;
        // The path relative to the source is kept, so source/a/b.png becomes target/a/b.png.
        const QString destination = QDir(target).filePath(sourceDir.relativeFilePath(entry.absoluteFilePath()));
        if (entry.isDir()) {
            // Folders are made as they are met, so empty ones are copied too.
            makeFolder(destination);
        } else if (entry.isFile() && !(leaveOut && leaveOut(entry.fileName()))) {
            // leaveOut sees files only, by name without their folder; an empty function leaves
            // nothing out.
            copyFile(entry.absoluteFilePath(), destination);
        }
    }
}

void removePath(const QString &path)
{
    const QFileInfo info(path);
    // A link is removed itself, even one to a folder, so what it points to stays.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        if (!QFile::remove(path))
            throw FileError(QStringLiteral("无法删除 %1：%2").arg(path, systemErrorText()));
        return;
    }
    // A path that is already gone counts as removed.
    if (!info.exists())
        return;
    if (!QDir(path).removeRecursively())
        throw FileError(QStringLiteral("无法删除文件夹 %1").arg(path));
}

void movePath(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // rename replaces an existing file at the target in one step, and fails between file systems
    // instead of copying.
    if (std::rename(from.constData(), to.constData()) != 0)
        throw FileError(QStringLiteral("无法移动 %1 到 %2：%3").arg(source, target, systemErrorText()));
}

} // namespace sorvella

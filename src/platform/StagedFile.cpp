/*
 * Content is written to a temporary made in the target's own folder, so that the final rename
 * stays within one file system and replaces the target in one step. One shared Temporary holds the
 * paths and the flushed flag for all copies of a handle, and its destructor unlinks what has not
 * been renamed. The steps run in a fixed order: write, flush the content, rename, flush the
 * folder. A failure in the first three throws FileError and takes the temporary with it.
 */
#include "platform/StagedFile.h"

#include "platform/DiskFlush.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvella {

// Cannot be copied, so exactly one object owns the name on disk. An empty path means there is
// nothing left to unlink, which makes a second remove() harmless.
struct StagedFile::Temporary
{
    Temporary(QString target, QString temporary)
        : targetPath(std::move(target)), path(std::move(temporary))
    {
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    ~Temporary() { remove(); }

    void remove()
    {
        if (path.isEmpty())
            return;
        ::unlink(QFile::encodeName(path).constData());
        path.clear();
    }

    QString targetPath;
    QString path;
    bool contentFlushed = false;
};

namespace {

// 0 or the error number.
int writeAll(int descriptor, const QByteArray &content)
{
    const char *next = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next round offers
        // the remaining 5904.
        const ssize_t written = ::write(descriptor, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

// A temporary's name beside its target: a dot, the target's name, a dot,
// then what the caller appends (mkostemp's six-character pattern).
QString temporaryStem(const QFileInfo &target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".");
}

constexpr int temporarySuffixLength = 6;

// What mkostemp puts in place of its pattern.
bool isTemporarySuffixCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

void removeLeftoversMatching(const QDir &folder, const std::function<bool(const QString &)> &isLeftover)
{
    // Names of temporaries begin with a dot, so without Hidden the listing would leave them out.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : entries) {
        if (isLeftover(name))
            removePath(folder.filePath(name));
    }
}

} // namespace

StagedFile::StagedFile(std::shared_ptr<Temporary> temporary)
    : m_temporary(std::move(temporary))
{
}

StagedFile StagedFile::write(const QString &targetPath, const QByteArray &content)
{
    return written(targetPath, content, false);
}

StagedFile StagedFile::writeFlushed(const QString &targetPath, const QByteArray &content)
{
    return written(targetPath, content, true);
}

void StagedFile::removeLeftovers(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QString stem = temporaryStem(target);
    removeLeftoversMatching(target.absoluteDir(), [&stem](const QString &name) {
        // The length keeps other targets' temporaries out: for target "a", ".a.b.Xy12Za" starts
        // with ".a." but has 11 characters instead of 9, as it belongs to "a.b".
        return name.size() == stem.size() + temporarySuffixLength && name.startsWith(stem) && isTemporaryName(name);
    });
}

void StagedFile::removeLeftoversIn(const QString &folder)
{
    removeLeftoversMatching(QDir(folder), isTemporaryName);
}

bool StagedFile::isTemporaryName(const QString &fileName)
{
    // A dot, a target's name of at least one character, a dot, the suffix.
    const qsizetype suffixStart = fileName.size() - temporarySuffixLength;
    // The shortest match is ".a.Xy12Za", where the suffix starts at 3. The length is tested first,
    // so that at() is not reached with a negative index.
    if (suffixStart < 3 || !fileName.startsWith(u'.') || fileName.at(suffixStart - 1) != u'.')
        return false;
    return std::all_of(fileName.cbegin() + suffixStart, fileName.cend(), isTemporarySuffixCharacter);
}

StagedFile StagedFile::written(const QString &targetPath, const QByteArray &content, bool flushed)
{
    const QFileInfo target(targetPath);
    makeFolder(target.absolutePath());
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QLatin1Char('/') + temporaryStem(target)
                                           + QString(temporarySuffixLength, QLatin1Char('X')));
    // mkostemp replaces the X characters inside the buffer, so pattern holds the real file name
    // afterwards.
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        throw FileError::ofWrite(targetPath, errno);
    // Takes ownership at once, so the throw further down unlinks the file.
    const StagedFile staged(std::make_shared<Temporary>(targetPath, QFile::decodeName(pattern)));
    int error = writeAll(descriptor, content);
    // The temporary's own 0600 would stay with the file once renamed.
    if (error == 0 && ::fchmod(descriptor, 0644) != 0)
        error = errno;
    if (error == 0 && flushed)
        error = flushFileContent(descriptor, targetPath);
    staged.m_temporary->contentFlushed = flushed;
    // Closed even after an error, so the descriptor is not leaked; an earlier error is kept over
    // one from close.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw FileError::ofWrite(targetPath, error);
    return staged;
}

const QString &StagedFile::targetPath() const
{
    return m_temporary->targetPath;
}

const QString &StagedFile::temporaryPath() const
{
    return m_temporary->path;
}

QString StagedFile::folder() const
{
    return QFileInfo(targetPath()).absolutePath();
}

void StagedFile::flushContent()
{
    if (m_temporary->contentFlushed)
        return;
    if (const int error = flushFileContent(temporaryPath(), targetPath())) {
        discard();
        throw FileError::ofWrite(targetPath(), error);
    }
    m_temporary->contentFlushed = true;
}

bool StagedFile::isContentFlushed() const
{
    return m_temporary->contentFlushed;
}

// Leaves contentFlushed as it is: flushContent still has to wait for the content.
void StagedFile::startFlushingContent() const
{
    startWritingContent(temporaryPath());
}

void StagedFile::commit()
{
    // Flushed before the rename, or a power loss could leave the target's name on incomplete
    // content.
    flushContent();
    replaceTarget();
    flushFolderAfterRename(folder());
}

void StagedFile::discard()
{
    m_temporary->remove();
}

void StagedFile::replaceTarget()
{
    const QByteArray from = QFile::encodeName(temporaryPath());
    const QByteArray to = QFile::encodeName(QFileInfo(targetPath()).absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        // Saved first, because the unlink in discard may overwrite errno.
        const int error = errno;
        discard();
        throw FileError::ofWrite(targetPath(), error);
    }
    // The temporary name is gone; were it kept, the destructor would unlink a path this object no
    // longer owns.
    m_temporary->path.clear();
}

void flushFolderAfterRename(const QString &folder)
{
    // Without this a power loss may bring back the old entry; the new content is in place all the same.
    if (const int error = flushFolder(folder))
        qWarning("Could not flush the folder %s after a rename: %s", qUtf8Printable(folder), std::strerror(error));
}

} // namespace sorvella

#include "platform/DiskFlush.h"

#include <QFile>
#include <QMap>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvella {

namespace {

std::atomic<const ScopedFlushFault::Decide *> activeFault = nullptr;

int injectedError(FlushTarget target, const QString &path)
{
    const ScopedFlushFault::Decide *decide = activeFault.load(std::memory_order_acquire);
    return decide ? (*decide)(target, path) : 0;
}

// Opens the path, runs the call on it and closes it again; 0 or the error number.
int onDescriptor(const QString &path, int flags, int (*call)(int))
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = call(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

ScopedFlushFault::ScopedFlushFault(Decide decide)
    : m_decide(std::move(decide))
{
    activeFault.store(&m_decide, std::memory_order_release);
}

ScopedFlushFault::~ScopedFlushFault()
{
    activeFault.store(nullptr, std::memory_order_release);
}

int flushFileContent(int descriptor, const QString &targetPath)
{
    if (const int error = injectedError(FlushTarget::fileContent, targetPath))
        return error;
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

QList<int> flushFileContents(const QStringList &paths, const QStringList &targetPaths)
{
    QList<int> errors(paths.size(), 0);
    QMap<dev_t, QList<qsizetype>> byFileSystem;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        struct stat status {};
        if (::stat(QFile::encodeName(paths.at(index)).constData(), &status) != 0)
            errors[index] = errno;
        else
            byFileSystem[status.st_dev].append(index);
    }
    for (const QList<qsizetype> &files : std::as_const(byFileSystem)) {
        const int fileSystemError = onDescriptor(paths.at(files.first()), O_RDONLY, ::syncfs);
        for (const qsizetype index : files) {
            if (const int error = injectedError(FlushTarget::fileContent, targetPaths.at(index)))
                errors[index] = error;
            else if (fileSystemError != 0)
                errors[index] = onDescriptor(paths.at(index), O_RDONLY, ::fsync);
        }
    }
    return errors;
}

int flushFolder(const QString &folder)
{
    if (const int error = injectedError(FlushTarget::folder, folder))
        return error;
    const int error = onDescriptor(folder, O_RDONLY | O_DIRECTORY, ::fsync);
    return error == EINVAL ? 0 : error;
}

} // namespace sorvella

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

// One flush per file system: fsync of a path alone on it, else one syncfs
// for all of them, and fsync of each where that fails.
QList<int> flushed(const QStringList &paths, const QStringList &askedAs, FlushTarget target, int openFlags)
{
    QList<int> errors(paths.size(), 0);
    QMap<dev_t, QList<qsizetype>> byFileSystem;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        struct stat status {};
        if (const int error = injectedError(target, askedAs.at(index)))
            errors[index] = error;
        else if (::stat(QFile::encodeName(paths.at(index)).constData(), &status) != 0)
            errors[index] = errno;
        else
            byFileSystem[status.st_dev].append(index);
    }
    for (const QList<qsizetype> &group : std::as_const(byFileSystem)) {
        const bool together =
            group.size() > 1 && onDescriptor(paths.at(group.first()), openFlags, ::syncfs) == 0;
        if (together)
            continue;
        for (const qsizetype index : group)
            errors[index] = onDescriptor(paths.at(index), openFlags, ::fsync);
    }
    return errors;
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

QList<int> flushFileContents(const QStringList &paths, const QStringList &targetPaths)
{
    return flushed(paths, targetPaths, FlushTarget::fileContent, O_RDONLY);
}

QList<int> flushFolders(const QStringList &folders)
{
    QList<int> errors = flushed(folders, folders, FlushTarget::folder, O_RDONLY | O_DIRECTORY);
    for (int &error : errors) {
        if (error == EINVAL)
            error = 0;
    }
    return errors;
}

} // namespace sorvella

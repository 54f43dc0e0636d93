/*
 * Pushes file contents and folder entries to the disk and reports failures as error numbers, not
 * exceptions. Each flush first asks the fault installed in activeFault, a pointer shared by all
 * threads, and reaches the system call only when the answer is 0. Starting a write neither asks
 * the fault nor passes on its own result.
 */
#include "platform/DiskFlush.h"

#include <QFile>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace sorvella {

namespace {

// Points at the function owned by the living ScopedFlushFault; null lets flushes run undisturbed.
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
    // errno is read before close, which could overwrite it.
    const int error = call(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

int startWriting(int descriptor)
{
    // Offset 0 with length 0 covers the file to its end; the flag starts the write-out without
    // waiting for it to finish.
    return ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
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

void startWritingContent(const QString &path)
{
    onDescriptor(path, O_RDONLY, startWriting);
}

int flushFileContent(int descriptor, const QString &targetPath)
{
    if (const int error = injectedError(FlushTarget::fileContent, targetPath))
        return error;
    return ::fdatasync(descriptor) == 0 ? 0 : errno;
}

int flushFileContent(const QString &path, const QString &targetPath)
{
    if (const int error = injectedError(FlushTarget::fileContent, targetPath))
        return error;
    return onDescriptor(path, O_RDONLY, ::fdatasync);
}

int flushFolder(const QString &folder)
{
    if (const int error = injectedError(FlushTarget::folder, folder))
        return error;
    const int error = onDescriptor(folder, O_RDONLY | O_DIRECTORY, ::fsync);
    return error == EINVAL ? 0 : error;
}

} // namespace sorvella

/*
 * Opens a path once and makes its checks and reads on that one descriptor, so a path that later
 * names another file changes nothing. An object exists only for a regular file and owns its
 * descriptor; a moved-from object holds -1, which keeps it from being closed twice. Both reads go
 * through readUpTo, whose pread takes an explicit offset and leaves the file position alone.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace sorvella {

namespace {

// Up to `length` bytes at `offset`, fewer only where the file ends; -1 on an error.
qint64 readUpTo(int descriptor, char *into, qint64 length, qint64 offset)
{
    qint64 done = 0;
    // One pread may return less than was asked, so a short result alone does not mean the end;
    // only 0 does.
    while (done < length) {
        const ssize_t got = ::pread(descriptor, into + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

std::optional<RegularFile> RegularFile::open(const QString &path)
{
    // Not blocking on open: opening a pipe with no writer would wait for ever.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return RegularFile(descriptor, qint64(status.st_size));
}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size)
{
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<QByteArray> RegularFile::read(qint64 offset, qint64 length) const
{
    if (offset < 0 || length < 0 || length > std::numeric_limits<qsizetype>::max())
        return std::nullopt;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (readUpTo(m_descriptor, bytes.data(), length, offset) != length)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> RegularFile::readAll(qint64 maximumSize) const
{
    if (maximumSize < 0 || m_size > maximumSize)
        return std::nullopt;
    // The size may have grown since it was taken; one byte past the limit tells.
    const qint64 capacity = maximumSize + 1;
    // The spare byte lets an unchanged file finish in one pass: with 10 bytes and a limit of 100
    // the buffer is 11, and reading only 10 shows the end.
    QByteArray bytes(qsizetype(std::min(m_size + 1, capacity)), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 got = readUpTo(m_descriptor, bytes.data() + done, bytes.size() - done, done);
        if (got < 0)
            return std::nullopt;
        done += got;
        if (done < bytes.size())
            break;
        if (done == capacity)
            return std::nullopt;
        // A full buffer means the file may go on. A file that reports size 0, read with a limit of
        // 10000, gets buffers of 1, 4096, 8192 and at last 10001 bytes.
        bytes.resize(qsizetype(std::min<qint64>(capacity, std::max<qint64>(done * 2, 4096))));
    }
    bytes.resize(qsizetype(done));
    return bytes;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maximumSize)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    return file ? file->readAll(maximumSize) : std::nullopt;
}

} // namespace sorvella

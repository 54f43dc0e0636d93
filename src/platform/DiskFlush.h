#pragma once

#include <QString>

#include <functional>

namespace sorvella {

// What a flush makes durable: the content of a file being written, or a
// folder's entries after a rename.
enum class FlushTarget { fileContent, folder };

// Lets a test make chosen flushes fail as a failing disk would. While one
// lives, each flush first asks it with what it flushes and the path (the file
// being written, or the folder): an error number fails that flush with it,
// 0 lets the flush go on. One at a time; `decide` may be called from several
// threads at once.
class ScopedFlushFault
{
public:
    using Decide = std::function<int(FlushTarget target, const QString &path)>;

    explicit ScopedFlushFault(Decide decide);
    ScopedFlushFault(const ScopedFlushFault &) = delete;
    ScopedFlushFault &operator=(const ScopedFlushFault &) = delete;
    ~ScopedFlushFault();

private:
    Decide m_decide;
};

// Starts writing the content of the file at `path` to the disk without
// waiting for it, so that its flush finds the work under way. Only the flush
// reports.
void startWritingContent(const QString &path);

// Flushes the content of the open file, written for `targetPath`, with what
// reading it back needs (its size) but not its times; 0 or the error number.
// Only that file is flushed, whatever else waits to be written on the same disk.
int flushFileContent(int descriptor, const QString &targetPath);
// The same for the file at `path`.
int flushFileContent(const QString &path, const QString &targetPath);

// Flushes the folder's entries, after a rename into it; 0 or the error
// number. A file system that cannot flush a folder (EINVAL) counts as done.
int flushFolder(const QString &folder);

} // namespace sorvella

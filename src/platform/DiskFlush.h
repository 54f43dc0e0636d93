#pragma once

#include <QString>
#include <QStringList>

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

// Flushes the open file's content; 0 or the error number. `targetPath` is the
// file the content is meant for.
int flushFileContent(int descriptor, const QString &targetPath);

// Flushes every file system holding the files at `paths` (written, not yet
// flushed) once each; for each path, 0 or the error number. Where a file
// system's flush fails, its files are flushed one by one, so each file's own
// outcome is known. `targetPaths` are the files the contents are meant for,
// in the same order.
QList<int> flushFileContents(const QStringList &paths, const QStringList &targetPaths);

// Flushes the folder's entries; 0 or the error number. A file system that
// cannot flush a folder (EINVAL) counts as done.
int flushFolder(const QString &folder);

} // namespace sorvella

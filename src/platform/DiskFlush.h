#pragma once

#include <QList>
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

// Flushes the content of the files at `paths`, written but not yet renamed,
// for the targets at the same positions of `targetPaths`; for each, 0 or the
// error number. A file alone on its file system is flushed by itself; several
// share one flush of their file system, and where that fails each is flushed
// by itself, so each file's own outcome is known.
QList<int> flushFileContents(const QStringList &paths, const QStringList &targetPaths);

// Flushes the entries of the folders, after renames into them, in the same
// way; for each, 0 or the error number. A file system that cannot flush a
// folder (EINVAL) counts as done.
QList<int> flushFolders(const QStringList &folders);

} // namespace sorvella

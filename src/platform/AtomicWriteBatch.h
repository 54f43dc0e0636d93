#pragma once

#include "platform/FileError.h"
#include "platform/StagedFile.h"

#include <QList>

#include <functional>
#include <optional>

namespace sorvella {

// Replaces many files at once, keeping each file's content on disk before its
// new name: every staged content not flushed ahead is flushed, then each file
// is renamed over its target, then each folder renamed into is flushed once.
// The flushes touch only these files and folders, so nothing else waiting to
// be written on the same disk slows them. Files dropped from the batch before
// commit are removed with their last copy (see StagedFile).
class AtomicWriteBatch
{
public:
    // Runs body(0) to body(count - 1), in any order or at once, and returns
    // once every one has finished.
    using ForEach = std::function<void(qsizetype count, const std::function<void(qsizetype)> &body)>;
    static void inOrder(qsizetype count, const std::function<void(qsizetype)> &body);

    AtomicWriteBatch() = default;
    explicit AtomicWriteBatch(QList<StagedFile> files) : m_files(std::move(files)) {}

    void add(StagedFile file) { m_files.append(std::move(file)); }
    qsizetype size() const { return m_files.size(); }

    // For each file, in the order added: nothing when it replaced its target,
    // else the error. A file whose content cannot be flushed is not renamed,
    // and its temporary is removed at once. Once renamed, a file counts as
    // written: a folder that cannot be flushed is only reported on stderr.
    // The contents' flushes, the renames and the folders' flushes are one
    // call of `forEach` each, so each may run in parallel. The batch is
    // empty afterwards.
    QList<std::optional<FileError>> commit(const ForEach &forEach = inOrder);

private:
    QList<StagedFile> m_files;
};

} // namespace sorvella

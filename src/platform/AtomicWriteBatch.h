#pragma once

#include "platform/FileError.h"
#include "platform/StagedFile.h"

#include <QList>

#include <optional>

namespace sorvella {

// Replaces many files at once, keeping each file's content on disk before its
// new name: the staged files' contents are flushed with one flush of each
// file system, then each is renamed over its target, then each folder is
// flushed once. Files dropped from the batch before commit are removed with
// their last copy (see StagedFile).
class AtomicWriteBatch
{
public:
    void add(StagedFile file) { m_files.append(std::move(file)); }
    qsizetype size() const { return m_files.size(); }

    // For each file, in the order added: nothing when it replaced its target,
    // else the error. A file whose content cannot be flushed is not renamed,
    // and its temporary is removed at once. Once renamed, a file counts as
    // written: a folder that cannot be flushed is only reported on stderr.
    // The batch is empty afterwards.
    QList<std::optional<FileError>> commit();

private:
    QList<StagedFile> m_files;
};

} // namespace sorvella

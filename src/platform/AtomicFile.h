#pragma once

#include <QByteArray>
#include <QString>

namespace sorvella {

// Writes the whole content to a temporary file in the target's folder, then
// renames it over the target: readers see the old file or the new one, never
// a part. Creates the folder first. A link at the target is replaced, not
// followed. The content reaches the disk before the rename and the rename
// after it, so a power loss leaves the old content or the new. Throws
// FileError, with the old file in place; once renamed, the file counts as
// written, and a folder that cannot be flushed is only reported on stderr.
// AtomicWriteBatch writes many files with one flush.
void writeFileAtomically(const QString &path, const QByteArray &content);

// Larger than any configuration file or icon the program keeps.
inline constexpr qint64 maximumWholeFileSize = qint64(256) << 20;

// Reads a whole regular file of at most maximumWholeFileSize bytes. Throws
// FileError, also for a pipe, a device or a larger file.
QByteArray readWholeFile(const QString &path);

} // namespace sorvella

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace sorvella {

class AtomicWriteBatch;

// New content written beside the file it is to replace, under a hidden
// temporary name, until it takes the target's name. Copies share the one
// temporary; when the last copy goes before the temporary has taken the
// target's name, the temporary is removed and the target stays as it was.
class StagedFile
{
public:
    // Creates the target's folder when missing and writes the content to a
    // new temporary file in it, with the permissions of an ordinary new file
    // (0644). Nothing is flushed yet. Throws FileError.
    static StagedFile write(const QString &targetPath, const QByteArray &content);

    const QString &targetPath() const;
    QString folder() const;

    // Flushes the content, renames it over the target (a link there is
    // replaced, not followed), then flushes the folder. Throws FileError when
    // the content cannot be flushed or the rename fails, and the target is
    // then unchanged. Once renamed, the file counts as written: a folder that
    // cannot be flushed afterwards is only reported on stderr.
    void commit();
    // Removes the temporary now; the target stays as it was.
    void discard();

private:
    friend class AtomicWriteBatch;
    struct Temporary;

    explicit StagedFile(std::shared_ptr<Temporary> temporary);
    // Empty once renamed or removed.
    const QString &temporaryPath() const;
    // The rename alone. Throws FileError and removes the temporary when it fails.
    void replaceTarget();

    std::shared_ptr<Temporary> m_temporary;
};

// Flushes the folders' entries after renames into them. A rename that
// happened is a write that happened, so a failure is only reported on stderr.
void flushFoldersAfterRename(const QStringList &folders);

} // namespace sorvella

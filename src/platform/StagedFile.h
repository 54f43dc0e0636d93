#pragma once

#include <QByteArray>
#include <QString>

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
    // The same, then waits until the content is on disk, so that committing
    // it later, on another thread or with others, is only a rename.
    static StagedFile writeFlushed(const QString &targetPath, const QByteArray &content);
    // Removes the temporaries a stopped process left beside the target. Throws FileError.
    static void removeLeftovers(const QString &targetPath);
    // Removes every temporary a stopped process left directly in the folder,
    // whatever its target. Throws FileError.
    static void removeLeftoversIn(const QString &folder);
    // Whether a file name is one a temporary is written under.
    static bool isTemporaryName(const QString &fileName);

    const QString &targetPath() const;
    QString folder() const;

    // Waits until the content is on disk, unless it is already. Throws
    // FileError and removes the temporary when the content cannot be flushed.
    void flushContent();
    // Flushes the content (unless done), renames it over the target (a link
    // there is replaced, not followed), then flushes the folder. Throws
    // FileError when the content cannot be flushed or the rename fails, and
    // the target is then unchanged. Once renamed, the file counts as written:
    // a folder that cannot be flushed afterwards is only reported on stderr.
    void commit();
    // Removes the temporary now; the target stays as it was.
    void discard();

private:
    friend class AtomicWriteBatch;
    struct Temporary;

    explicit StagedFile(std::shared_ptr<Temporary> temporary);
    static StagedFile written(const QString &targetPath, const QByteArray &content, bool flushed);
    // Empty once renamed or removed.
    const QString &temporaryPath() const;
    bool isContentFlushed() const;
    // Starts the content on its way to the disk, so that many flushes in a
    // row find their work under way.
    void startFlushingContent() const;
    // The rename alone. Throws FileError and removes the temporary when it fails.
    void replaceTarget();

    std::shared_ptr<Temporary> m_temporary;
};

// Flushes the folder's entries after a rename into it. A rename that
// happened is a write that happened, so a failure is only reported on stderr.
void flushFolderAfterRename(const QString &folder);

} // namespace sorvella

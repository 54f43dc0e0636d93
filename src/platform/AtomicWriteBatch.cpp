#include "platform/AtomicWriteBatch.h"

#include <QHash>
#include <QStringList>

namespace sorvella {

void AtomicWriteBatch::inOrder(qsizetype count, const std::function<void(qsizetype)> &body)
{
    for (qsizetype index = 0; index < count; ++index)
        body(index);
}

QList<std::optional<FileError>> AtomicWriteBatch::commit(const ForEach &forEach)
{
    const QList<StagedFile> files = std::exchange(m_files, {});
    QList<std::optional<FileError>> outcomes(files.size());
    // Each step writes only its own element; the list itself is not touched meanwhile.
    std::optional<FileError> *const slots = outcomes.data();

    // Every content on disk before the first rename.
    QList<qsizetype> unflushed;
    for (qsizetype index = 0; index < files.size(); ++index) {
        if (!files.at(index).isContentFlushed()) {
            files.at(index).startFlushingContent();
            unflushed.append(index);
        }
    }
    forEach(unflushed.size(), [&](qsizetype position) {
        const qsizetype index = unflushed.at(position);
        StagedFile file = files.at(index);
        try {
            file.flushContent();
        } catch (const FileError &error) {
            slots[index] = error;
        }
    });
    // Each folder's files renamed, then the folder flushed, before the next
    // folder's: one flush a folder, and the renames of a run reach the disk
    // one folder after another rather than all at once.
    QStringList folders;
    QHash<QString, QList<qsizetype>> filesByFolder;
    for (qsizetype index = 0; index < files.size(); ++index) {
        if (slots[index])
            continue;
        const QString folder = files.at(index).folder();
        if (!filesByFolder.contains(folder))
            folders.append(folder);
        filesByFolder[folder].append(index);
    }
    forEach(folders.size(), [&](qsizetype position) {
        bool renamed = false;
        for (const qsizetype index : filesByFolder.value(folders.at(position))) {
            StagedFile file = files.at(index);
            try {
                file.replaceTarget();
                renamed = true;
            } catch (const FileError &error) {
                slots[index] = error;
            }
        }
        if (renamed)
            flushFolderAfterRename(folders.at(position));
    });
    return outcomes;
}

} // namespace sorvella

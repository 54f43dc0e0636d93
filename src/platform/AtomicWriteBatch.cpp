#include "platform/AtomicWriteBatch.h"

#include <QSet>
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
    forEach(files.size(), [&](qsizetype index) {
        if (slots[index])
            return;
        StagedFile file = files.at(index);
        try {
            file.replaceTarget();
        } catch (const FileError &error) {
            slots[index] = error;
        }
    });

    QStringList renamedInto;
    QSet<QString> seen;
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QString folder = files.at(index).folder();
        if (!outcomes.at(index) && !seen.contains(folder)) {
            seen.insert(folder);
            renamedInto.append(folder);
        }
    }
    forEach(renamedInto.size(), [&](qsizetype index) { flushFolderAfterRename(renamedInto.at(index)); });
    return outcomes;
}

} // namespace sorvella

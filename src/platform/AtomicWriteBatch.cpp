#include "platform/AtomicWriteBatch.h"

#include "platform/DiskFlush.h"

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
    QStringList temporaries;
    QStringList targets;
    for (const StagedFile &file : files) {
        temporaries.append(file.temporaryPath());
        targets.append(file.targetPath());
    }
    QList<int> flushErrors;
    forEach(1, [&](qsizetype) { flushErrors = flushFileContents(temporaries, targets); });

    QList<std::optional<FileError>> outcomes(files.size());
    // Each rename writes only its own element; the list itself is not touched meanwhile.
    std::optional<FileError> *const slots = outcomes.data();
    forEach(files.size(), [&](qsizetype index) {
        StagedFile file = files.at(index);
        if (const int error = flushErrors.at(index)) {
            file.discard();
            slots[index] = FileError::ofWrite(file.targetPath(), error);
            return;
        }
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
    forEach(1, [&](qsizetype) { flushFoldersAfterRename(renamedInto); });
    return outcomes;
}

} // namespace sorvella

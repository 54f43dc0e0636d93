#include "platform/AtomicWriteBatch.h"

#include "platform/DiskFlush.h"

#include <QStringList>

namespace sorvella {

QList<std::optional<FileError>> AtomicWriteBatch::commit()
{
    const QList<StagedFile> files = std::exchange(m_files, {});
    QStringList temporaries;
    QStringList targets;
    for (const StagedFile &file : files) {
        temporaries.append(file.temporaryPath());
        targets.append(file.targetPath());
    }
    const QList<int> flushErrors = flushFileContents(temporaries, targets);

    QList<std::optional<FileError>> outcomes;
    QStringList renamedInto;
    for (qsizetype index = 0; index < files.size(); ++index) {
        StagedFile file = files.at(index);
        if (const int error = flushErrors.at(index)) {
            file.discard();
            outcomes.append(FileError::ofWrite(file.targetPath(), error));
            continue;
        }
        try {
            file.replaceTarget();
        } catch (const FileError &error) {
            outcomes.append(error);
            continue;
        }
        outcomes.append(std::nullopt);
        if (!renamedInto.contains(file.folder()))
            renamedInto.append(file.folder());
    }
    for (const QString &folder : std::as_const(renamedInto))
        flushFolderAfterRename(folder);
    return outcomes;
}

} // namespace sorvella

#include "state/StagedWrites.h"

#include "platform/AtomicWriteBatch.h"
#include "services/IconApplier.h"
#include "state/ErrorDescription.h"
#include "state/WorkerSteps.h"

#include <functional>

namespace sorvella {

namespace {

// Commits the files present with one call on the operation pool and gives
// each step's outcome back at its own position.
template <typename Error>
QList<std::optional<QString>> committedByStep(const QList<std::optional<StagedFile>> &files,
                                              QList<std::optional<Error>> (*commitAll)(const QList<StagedFile> &))
{
    QList<qsizetype> steps;
    QList<StagedFile> present;
    for (qsizetype step = 0; step < files.size(); ++step) {
        if (files.at(step)) {
            steps.append(step);
            present.append(*files.at(step));
        }
    }
    QList<std::optional<QString>> outcomes(files.size());
    if (present.isEmpty())
        return outcomes;
    const std::function<QList<std::optional<Error>>(qsizetype)> commit = [&](qsizetype) { return commitAll(present); };
    const QList<std::optional<QString>> texts =
        errorDescriptions(runOnWorkers(QString(), 1, commit, [](const QString &, int, int) {}).first());
    for (qsizetype position = 0; position < steps.size(); ++position)
        outcomes[steps.at(position)] = texts.at(position);
    return outcomes;
}

QList<std::optional<FileError>> committedBatch(const QList<StagedFile> &files)
{
    AtomicWriteBatch batch;
    for (const StagedFile &file : files)
        batch.add(file);
    return batch.commit();
}

} // namespace

QList<std::optional<QString>> commitStagedFiles(const QList<std::optional<StagedFile>> &files)
{
    return committedByStep(files, committedBatch);
}

QList<std::optional<QString>> setStagedIcons(const QList<std::optional<StagedFile>> &icons)
{
    return committedByStep(icons, IconApplier::setStagedIcons);
}

} // namespace sorvella

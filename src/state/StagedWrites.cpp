#include "state/StagedWrites.h"

#include "platform/AtomicWriteBatch.h"
#include "services/IconApplier.h"
#include "state/ErrorDescription.h"
#include "state/WorkerSteps.h"

#include <algorithm>
#include <functional>

namespace sorvella {

namespace {

// The batch's flushes and renames on the operation pool, the GUI thread
// waiting as under runOnWorkers: one step per thread, each taking every n-th
// index, so the GUI thread hears of a few steps rather than of every file.
void onOperationPool(qsizetype count, const std::function<void(qsizetype)> &body)
{
    const qsizetype steps = std::min<qsizetype>(count, std::max(1, WorkerPools::operationSteps().maxThreadCount()));
    const std::function<bool(qsizetype)> step = [&](qsizetype first) {
        for (qsizetype index = first; index < count; index += steps)
            body(index);
        return true;
    };
    runOnWorkers(QString(), steps, step, [](const QString &, int, int) {});
}

// Commits the files present with one call and gives each step's outcome back
// at its own position.
template <typename Error>
QList<std::optional<QString>> committedByStep(const QList<std::optional<StagedFile>> &files,
                                              QList<std::optional<Error>> (*commitAll)(const QList<StagedFile> &,
                                                                                       const AtomicWriteBatch::ForEach &))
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
    const QList<std::optional<QString>> texts = errorDescriptions(commitAll(present, onOperationPool));
    for (qsizetype position = 0; position < steps.size(); ++position)
        outcomes[steps.at(position)] = texts.at(position);
    return outcomes;
}

QList<std::optional<FileError>> committedBatch(const QList<StagedFile> &files, const AtomicWriteBatch::ForEach &forEach)
{
    return AtomicWriteBatch(files).commit(forEach);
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

#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/RunJournal.h"

#include <QtGlobal>

#include <utility>

namespace sorvella {

RunJournal AppState::runJournal() const
{
    return RunJournal(m_services->configurationStore, m_services->iconApplier, &AppState::recordedModificationDate);
}

void AppState::beginJournaledRun(const QList<RunJournalTarget> &targets, const QList<ReplacementChange> &firstRecords)
{
    m_ownsRunJournal = false;
    runJournal().begin(targets);
    m_ownsRunJournal = !targets.isEmpty();
    if (!firstRecords.isEmpty())
        m_services->configurationStore.changeReplacements(firstRecords);
}

std::optional<QString> AppState::saveFirstRecords(const QList<RunJournalTarget> &targets,
                                                  const QList<ReplacementChange> &firstRecords)
{
    try {
        beginJournaledRun(targets, firstRecords);
    } catch (const std::exception &error) {
        return errorDescription(error);
    }
    return std::nullopt;
}

void AppState::endJournaledRun()
{
    if (!std::exchange(m_ownsRunJournal, false))
        return;
    try {
        runJournal().end();
    } catch (const std::exception &error) {
        qWarning("The journal of a finished run could not be removed: %s", qUtf8Printable(errorDescription(error)));
    }
}

void AppState::settleStoppedRun()
{
    try {
        runJournal().settleLeftover();
    } catch (const std::exception &error) {
        // The journal stays, so the next start tries again.
        qWarning("An unfinished run could not be settled: %s", qUtf8Printable(errorDescription(error)));
    }
}

} // namespace sorvella

#include "state/AppState.h"

#include "platform/FileError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/RunJournal.h"

#include <QFileInfo>
#include <QtGlobal>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace sorvella {

RunJournal AppState::runJournal() const
{
    return RunJournal(m_services->configurationStore, m_services->iconApplier, &AppState::recordedModificationDate);
}

void AppState::openRunJournal()
{
    auto journal = std::make_unique<RunJournal>(runJournal());
    // Where no lock can be made, nothing can be written either, and the
    // run's own journal write says so.
    if (journal->hold() == RunJournal::Hold::heldByRunningProgram)
        throw FileError(u"另一个 Sorvella 窗口正在更改应用图标，请等它完成后再试。"_s);
    const QList<ReplacementChange> settled = journal->settleLeftover();
    m_runJournal = std::move(journal);

    if (settled.isEmpty())
        return;
    QMap<QString, std::optional<IconReplacement>> settledRecords;
    for (const ReplacementChange &change : settled)
        settledRecords.insert(change.bundleIdentifier, change.record);
    QMap<QString, std::function<void(AppIconRecord &)>> patches;
    for (const AppIconRecord &app : std::as_const(m_apps)) {
        const auto found = settledRecords.constFind(app.bundleIdentifier);
        if (found != settledRecords.constEnd())
            patches.insert(app.id, [record = *found](AppIconRecord &listed) { showScannedRecord(listed, record); });
    }
    patchApps(patches);
}

std::optional<QString> AppState::openedRunJournal()
{
    try {
        openRunJournal();
    } catch (const std::exception &error) {
        return errorDescription(error);
    }
    return std::nullopt;
}

void AppState::beginJournaledRun(const QList<RunJournalTarget> &targets, const QList<ReplacementChange> &firstRecords)
{
    if (targets.isEmpty() && firstRecords.isEmpty())
        return;
    // Only a run that could not hold the journal has none, and it changes nothing.
    if (!m_runJournal)
        throw std::logic_error("a journaled run began without its journal");
    m_runJournal->begin(targets);
    if (firstRecords.isEmpty())
        return;
    try {
        m_services->configurationStore.changeReplacements(firstRecords);
    } catch (...) {
        // The records file was not replaced, so no bundle and no record changed.
        endJournaledRun();
        throw;
    }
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
    if (!m_runJournal)
        return;
    try {
        m_runJournal->end();
    } catch (const std::exception &error) {
        qWarning("The journal of a finished run could not be removed: %s", qUtf8Printable(errorDescription(error)));
    }
}

void AppState::settleStoppedRun()
{
    // Before the first run there is nothing to settle, and no folder to make for it.
    if (!QFileInfo::exists(m_services->configurationStore.supportDirectory()))
        return;
    RunJournal journal = runJournal();
    // A running program's journal and temporaries are its run's, still in flight.
    if (journal.hold() != RunJournal::Hold::held)
        return;
    try {
        journal.removeStoppedWrites();
    } catch (const std::exception &error) {
        qWarning("What a stopped write left could not be removed: %s", qUtf8Printable(errorDescription(error)));
    }
    try {
        journal.settleLeftover();
    } catch (const std::exception &error) {
        // The journal stays, so the next start tries again.
        qWarning("An unfinished run could not be settled: %s", qUtf8Printable(errorDescription(error)));
    }
}

} // namespace sorvella

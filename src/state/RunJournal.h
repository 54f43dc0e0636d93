#pragma once

#include "model/RunJournalTarget.h"
#include "services/ConfigurationStore.h"
#include "services/IconApplier.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace sorvella {

// The journal of a run that changes bundles (a theme, a re-apply, one
// replacement): written beside the records before the first bundle changes,
// removed once the records agree with the bundles. One left behind by a run
// that was stopped is settled by what each bundle is seen to carry: the new
// icon, with the run's record dated as the bundle is now, or another icon,
// with the record it had. A bundle that cannot be seen where the journal
// names it (moved, or on a volume that is away) keeps its record as it
// stands, and its target stays in the journal for a later start.
//
// One program at a time holds the journal, from before a run reads its
// records until it has ended; what a running program wrote is never settled
// by another.
class RunJournal
{
public:
    // A bundle's modification date as records keep it.
    using BundleDate = std::function<std::optional<QDateTime>(const QString &bundlePath)>;

    RunJournal(ConfigurationStore store, IconApplier applier, BundleDate bundleDate);
    RunJournal(RunJournal &&) noexcept;
    RunJournal &operator=(RunJournal &&) noexcept;
    ~RunJournal();

    // "run-journal.json" in the support folder.
    QString path() const;
    // How the journal names the icon bytes a run writes.
    static QString checksumOf(const QByteArray &iconBytes);
    // The custom icon the bundle shows now; none when the bundle folder is
    // not there or its icon file does not read.
    static std::optional<JournaledIcon> shownIcon(const QString &bundlePath);
    // What a target keeps of the bundle's icon before the run: only where a
    // record put back would be dated as the bundle is (the record before was
    // dated as the bundle was), as reading every icon costs.
    static std::optional<JournaledIcon> iconBefore(const std::optional<IconReplacement> &recordBefore,
                                                   const std::optional<QDateTime> &dateBefore,
                                                   const QString &bundlePath);

    enum class Hold {
        held,
        // A program that is running holds it: a run of its own is in flight.
        heldByRunningProgram,
        // No lock can be made in the support folder, so nothing can be written there either.
        unavailable,
    };
    // Takes the journal for this program until this object goes; a lock
    // whose program has gone is taken over. Creates the support folder.
    Hold hold();

    // Settles a journal still left in one records write, then writes back the
    // targets that could not be seen, or removes it. A journal that does not
    // read is moved aside, said so on stderr, and the records stay as they
    // are. Returns the records it changed. Throws when the records cannot be
    // written or the journal cannot be rewritten; it stays for the next try then.
    QList<ReplacementChange> settleLeftover();
    // Removes the temporaries a stopped write left in the support folder,
    // "Icons" and "LibraryIcons". Throws FileError.
    void removeStoppedWrites() const;
    // Writes this run's targets, with the targets of a stopped run still
    // unsettled that the run does not take over; nothing for no targets. Throws.
    void begin(const QList<RunJournalTarget> &targets);
    // Keeps only the unsettled targets of a stopped run, or removes the
    // journal; nothing when the run wrote none. Throws FileError.
    void end();

private:
    // The record a target settles to; none for one that cannot be seen.
    struct Settlement
    {
        bool seen = false;
        std::optional<IconReplacement> record;
    };
    Settlement settled(const RunJournalTarget &target) const;
    std::optional<QString> newIconChecksum(const RunJournalTarget &target) const;
    std::optional<QString> checksumOfStoredCopy(const IconReplacement &record) const;
    void write(const QList<RunJournalTarget> &targets) const;

    ConfigurationStore m_store;
    IconApplier m_applier;
    BundleDate m_bundleDate;
    std::unique_ptr<QLockFile> m_lock;
    // Targets of a stopped run that could not be seen when it was settled.
    QList<RunJournalTarget> m_unsettled;
    bool m_begun = false;
};

} // namespace sorvella

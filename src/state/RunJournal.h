#pragma once

#include "model/RunJournalTarget.h"
#include "services/ConfigurationStore.h"
#include "services/IconApplier.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sorvella {

// The journal of a run that changes bundles (a theme, a re-apply, one
// replacement): written beside the records before the first bundle changes,
// removed once the records agree with the bundles. One left behind by a run
// that was stopped is settled by what each bundle carries: the new icon, with
// the run's record dated as the bundle is now, or the icon it had, with the
// record it had.
class RunJournal
{
public:
    // A bundle's modification date as records keep it.
    using BundleDate = std::function<std::optional<QDateTime>(const QString &bundlePath)>;

    RunJournal(ConfigurationStore store, IconApplier applier, BundleDate bundleDate);

    // "run-journal.json" in the support folder.
    QString path() const;
    // How the journal names the icon bytes a run writes.
    static QString checksumOf(const QByteArray &iconBytes);

    // Settles a journal still left, then writes this run's; nothing for no
    // targets. Throws.
    void begin(const QList<RunJournalTarget> &targets);
    // Throws FileError.
    void end();
    // Settles a journal left behind in one records write, then removes it. A
    // journal that does not read is moved aside, said so on stderr, and the
    // records stay as they are. Throws when the records cannot be written or
    // the journal cannot be moved; it stays for the next try then.
    void settleLeftover();

private:
    std::optional<IconReplacement> settledRecord(const RunJournalTarget &target) const;
    bool carriesNewIcon(const RunJournalTarget &target) const;
    std::optional<QString> checksumOfStoredCopy(const IconReplacement &record) const;

    ConfigurationStore m_store;
    IconApplier m_applier;
    BundleDate m_bundleDate;
};

} // namespace sorvella

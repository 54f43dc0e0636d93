#include "state/RunJournal.h"

#include "platform/AtomicFile.h"
#include "platform/FileOperations.h"
#include "platform/RegularFile.h"
#include "platform/StagedFile.h"
#include "platform/Workspace.h"
#include "services/IconApplierError.h"
#include "services/RecordListFile.h"

#include <QCryptographicHash>
#include <QtGlobal>

namespace sorvella {

namespace {

// Equal in all but the bundle's date, which the run's second write and a put-back change.
bool sameButForDate(const std::optional<IconReplacement> &record, const std::optional<IconReplacement> &other)
{
    if (!record || !other)
        return !record && !other;
    IconReplacement undated = *record;
    undated.appModificationDate = other->appModificationDate;
    return undated == *other;
}

} // namespace

RunJournal::RunJournal(ConfigurationStore store, IconApplier applier, BundleDate bundleDate)
    : m_store(std::move(store)), m_applier(std::move(applier)), m_bundleDate(std::move(bundleDate))
{
}

QString RunJournal::path() const
{
    return m_store.supportDirectory() + QStringLiteral("/run-journal.json");
}

QString RunJournal::checksumOf(const QByteArray &iconBytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(iconBytes, QCryptographicHash::Sha256).toHex());
}

void RunJournal::begin(const QList<RunJournalTarget> &targets)
{
    // One journal at a time: an earlier run's must not be replaced unsettled.
    settleLeftover();
    if (!targets.isEmpty())
        RecordListFile<RunJournalTarget>(path()).write(targets, {});
}

void RunJournal::end()
{
    removePath(path());
}

void RunJournal::settleLeftover()
{
    const RecordListFile<RunJournalTarget> file(path());
    if (!pathExists(file.path()))
        return;
    const RecordListFile<RunJournalTarget>::Contents journal = file.read();
    if (journal.unreadable) {
        // Nothing in it can be trusted, so the records stay; the file is kept for whoever looks.
        const QString keptAt = file.moveAside();
        qWarning("The journal of an unfinished run did not read; records left as they are, journal kept at %s",
                 qUtf8Printable(keptAt));
        return;
    }
    const QMap<QString, IconReplacement> records = m_store.loadReplacements();
    QList<ReplacementChange> changes;
    for (const RunJournalTarget &target : journal.records) {
        const QString &bundleIdentifier = target.recordAfter.bundleIdentifier;
        const std::optional<IconReplacement> current = replacementFor(records, bundleIdentifier);
        // A record that neither the run nor its rollback wrote was changed since, by someone else.
        if (!sameButForDate(current, target.recordBefore) && !sameButForDate(current, target.recordAfter))
            continue;
        // Before the dates are read: removing them changes the bundle's date.
        StagedFile::removeLeftovers(Workspace::customIconPath(target.recordAfter.appPath));
        changes.append({bundleIdentifier, settledRecord(target)});
    }
    m_store.changeReplacements(changes);
    removePath(file.path());
}

std::optional<IconReplacement> RunJournal::settledRecord(const RunJournalTarget &target) const
{
    const QString &bundlePath = target.recordAfter.appPath;
    if (carriesNewIcon(target)) {
        IconReplacement record = target.recordAfter;
        record.appModificationDate = m_bundleDate(bundlePath);
        return record;
    }
    std::optional<IconReplacement> record = target.recordBefore;
    // As a put-back dates it: an older date is kept, so a change made before the run still shows.
    if (record && record->appModificationDate == target.dateBefore)
        record->appModificationDate = m_bundleDate(bundlePath);
    return record;
}

bool RunJournal::carriesNewIcon(const RunJournalTarget &target) const
{
    const std::optional<QByteArray> shown =
        readRegularFile(Workspace::customIconPath(target.recordAfter.appPath), maximumWholeFileSize);
    if (!shown)
        return false;
    const std::optional<QString> expected =
        target.iconChecksum ? target.iconChecksum : checksumOfStoredCopy(target.recordAfter);
    return expected && *expected == checksumOf(*shown);
}

std::optional<QString> RunJournal::checksumOfStoredCopy(const IconReplacement &record) const
{
    if (!record.iconFileName)
        return std::nullopt;
    const QString copy = m_store.storedIconURL(*record.iconFileName);
    if (copy.isEmpty() || !pathExists(copy))
        return std::nullopt;
    try {
        // A re-apply sets the copy as prepared here, so the same bytes come out.
        return checksumOf(m_applier.prepareIcon(copy).icns);
    } catch (const IconApplierError &) {
        // A copy that does not prepare was never set.
        return std::nullopt;
    }
}

} // namespace sorvella

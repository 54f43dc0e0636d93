#include "state/RunJournal.h"

#include "platform/FileError.h"
#include "platform/FileOperations.h"
#include "platform/RegularFile.h"
#include "platform/StagedFile.h"
#include "platform/Workspace.h"
#include "services/IconApplierError.h"
#include "services/RecordListFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QtGlobal>

#include <cerrno>
#include <chrono>

#include <sys/stat.h>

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

RunJournal::RunJournal(RunJournal &&) noexcept = default;
RunJournal &RunJournal::operator=(RunJournal &&) noexcept = default;
RunJournal::~RunJournal() = default;

QString RunJournal::path() const
{
    return m_store.supportDirectory() + QStringLiteral("/run-journal.json");
}

QString RunJournal::checksumOf(const QByteArray &iconBytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(iconBytes, QCryptographicHash::Sha256).toHex());
}

std::optional<JournaledIcon> RunJournal::shownIcon(const QString &bundlePath)
{
    if (!QFileInfo(bundlePath).isDir())
        return std::nullopt;
    const QString icon = Workspace::customIconPath(bundlePath);
    struct stat status = {};
    if (::lstat(QFile::encodeName(icon).constData(), &status) != 0)
        return errno == ENOENT ? std::optional(JournaledIcon{}) : std::nullopt;
    const std::optional<QByteArray> bytes = readRegularFile(icon, maximumWholeFileSize);
    if (!bytes)
        return std::nullopt;
    return JournaledIcon{checksumOf(*bytes)};
}

std::optional<JournaledIcon> RunJournal::iconBefore(const std::optional<IconReplacement> &recordBefore,
                                                    const std::optional<QDateTime> &dateBefore,
                                                    const QString &bundlePath)
{
    return isDatedAs(recordBefore, dateBefore) ? shownIcon(bundlePath) : std::nullopt;
}

RunJournal::Hold RunJournal::hold()
{
    if (m_lock)
        return Hold::held;
    try {
        makeFolder(m_store.supportDirectory());
    } catch (const FileError &) {
        return Hold::unavailable;
    }
    auto lock = std::make_unique<QLockFile>(m_store.supportDirectory() + QStringLiteral("/run-journal.lock"));
    // A lock on this machine is stale once its program has gone. One from
    // another machine (a shared home) cannot be asked, and no run lasts an
    // hour, while a lock held for ever would keep every run from starting.
    lock->setStaleLockTime(std::chrono::hours(1));
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Hold::held;
    }
    return lock->error() == QLockFile::LockFailedError ? Hold::heldByRunningProgram : Hold::unavailable;
}

void RunJournal::begin(const QList<RunJournalTarget> &targets)
{
    if (targets.isEmpty())
        return;
    QSet<QString> taken;
    for (const RunJournalTarget &target : targets)
        taken.insert(target.recordAfter.bundleIdentifier);
    // The run starts from the record a stopped run left as it stood, and settles it from now on.
    m_unsettled.removeIf([&taken](const RunJournalTarget &target) {
        return taken.contains(target.recordAfter.bundleIdentifier);
    });
    write(targets + m_unsettled);
    m_begun = true;
}

void RunJournal::end()
{
    if (!std::exchange(m_begun, false))
        return;
    if (m_unsettled.isEmpty())
        removePath(path());
    else
        write(m_unsettled);
}

void RunJournal::write(const QList<RunJournalTarget> &targets) const
{
    RecordListFile<RunJournalTarget>(path()).write(targets, {});
}

QList<ReplacementChange> RunJournal::settleLeftover()
{
    const RecordListFile<RunJournalTarget> file(path());
    m_unsettled.clear();
    if (!pathExists(file.path()))
        return {};
    const RecordListFile<RunJournalTarget>::Contents journal = file.read();
    if (journal.unreadable) {
        // Nothing in it can be trusted, so the records stay; the file is kept for whoever looks.
        const QString keptAt = file.moveAside();
        qWarning("The journal of an unfinished run did not read; records left as they are, journal kept at %s",
                 qUtf8Printable(keptAt));
        return {};
    }
    const QMap<QString, IconReplacement> records = m_store.loadReplacements();
    QList<ReplacementChange> changes;
    QList<RunJournalTarget> unseen;
    for (const RunJournalTarget &target : journal.records) {
        const QString &bundleIdentifier = target.recordAfter.bundleIdentifier;
        const std::optional<IconReplacement> current = replacementFor(records, bundleIdentifier);
        // A record that neither the run nor its rollback wrote was changed since, by someone else.
        if (!sameButForDate(current, target.recordBefore) && !sameButForDate(current, target.recordAfter))
            continue;
        const Settlement settlement = settled(target);
        if (settlement.seen)
            changes.append({bundleIdentifier, settlement.record});
        else
            unseen.append(target);
    }
    m_store.changeReplacements(changes);
    if (unseen.isEmpty())
        removePath(file.path());
    else
        write(unseen);
    m_unsettled = std::move(unseen);
    return changes;
}

void RunJournal::removeStoppedWrites() const
{
    for (const QString &folder : {m_store.supportDirectory(), m_store.iconsDirectory(), m_store.libraryDirectory()})
        StagedFile::removeLeftoversIn(folder);
}

RunJournal::Settlement RunJournal::settled(const RunJournalTarget &target) const
{
    const QString &bundlePath = target.recordAfter.appPath;
    if (!QFileInfo(bundlePath).isDir())
        return {false, std::nullopt};
    // Before the icon and the date are read: removing them changes the bundle's date.
    StagedFile::removeLeftovers(Workspace::customIconPath(bundlePath));
    const std::optional<JournaledIcon> shown = shownIcon(bundlePath);
    if (!shown)
        return {false, std::nullopt};
    if (shown->checksum && newIconChecksum(target) == shown->checksum) {
        IconReplacement record = target.recordAfter;
        record.appModificationDate = m_bundleDate(bundlePath);
        return {true, record};
    }
    // Dated as a put-back's only when the bundle shows just the icon it had:
    // another icon is a change the list must show.
    if (target.iconBefore != shown)
        return {true, target.recordBefore};
    return {true, datedAfterPutBack(target.recordBefore, target.dateBefore, m_bundleDate(bundlePath))};
}

std::optional<QString> RunJournal::newIconChecksum(const RunJournalTarget &target) const
{
    return target.iconChecksum ? target.iconChecksum : checksumOfStoredCopy(target.recordAfter);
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

/*
 * Turns the outcome of an operation into the state AppState shows: status messages, the operation
 * log and the application list. An outcome is shown as a message first and then logged, so a log
 * that cannot be written does not hide it. Icon records are copied into list entries by
 * showRecord, which the scan and apply variants build on. The small helpers at the end supply
 * record dates cut to whole seconds and turn missing files or images into empty optionals.
 */
#include "state/AppState.h"

#include "services/IconApplier.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"

#include <QFileInfo>
#include <QSet>
#include <QUuid>

namespace sorvella {

void AppState::reportSuccess(const QString &text)
{
    setSuccessMessage(text);
}

void AppState::reportFailure(const QString &text)
{
    setLastErrorMessage(text);
}

// The caller chooses the logged result, so an outcome shown as a success message can be logged as
// something else. failAndLog fixes it to failure.
void AppState::succeedAndLog(OperationLogAction action, const QString &text,
                             const std::optional<AppIconRecord> &app, OperationLogResult result)
{
    reportSuccess(text);
    appendLog(action, result, app, text);
}

void AppState::failAndLog(OperationLogAction action, const QString &text, const std::optional<AppIconRecord> &app)
{
    reportFailure(text);
    appendLog(action, OperationLogResult::failure, app, text);
}

void AppState::appendLog(OperationLogAction action, OperationLogResult result,
                         const std::optional<AppIconRecord> &app, const QString &message)
{
    OperationLogEntry entry;
    entry.id = QUuid::createUuid();
    entry.action = action;
    entry.result = result;
    // Without an application, the entry keeps its default name and identifier.
    if (app) {
        entry.appName = app->name;
        entry.bundleIdentifier = app->bundleIdentifier;
    }
    entry.message = message;
    entry.createdAt = currentTime();
    try {
        m_services->configurationStore.appendOperationLog(entry);
    } catch (const std::exception &) {
        // The outcome was already shown; the entry stays visible until the next reload.
        QList<OperationLogEntry> log = m_operationLog;
        log.prepend(entry);
        setOperationLog(std::move(log));
        return;
    }
    // Reloading instead of prepending keeps the shown log equal to what the store now holds.
    setOperationLog(m_services->configurationStore.loadOperationLog());
}

// Overwrites the whole list entry with the caller's copy, so fields changed in the list since that
// copy was taken are lost. An application no longer in the list is ignored and no signal is sent.
void AppState::markApp(const AppIconRecord &app, const std::optional<IconReplacement> &replacement,
                       CompatibilityStatus compatibility, const IconImage &shownIcon)
{
    const qsizetype index = indexOfApp(app.id);
    if (index < 0)
        return;
    AppIconRecord marked = app;
    // showRecord leaves the compatibility alone, as the caller's value is set next.
    showRecord(marked, replacement);
    marked.compatibility = compatibility;
    marked.icon = shownIcon;
    m_apps[index] = std::move(marked);
    Q_EMIT appsChanged();
}

// Returns the first match, or -1 when no entry has the id.
qsizetype AppState::indexOfApp(const QString &id) const
{
    for (qsizetype index = 0; index < m_apps.size(); ++index) {
        if (m_apps.at(index).id == id)
            return index;
    }
    return -1;
}

// Runs each matching patch once, on the first entry with its id, the same entry indexOfApp would
// find. With entries a, b, a and patches for a and c, only the first a changes, c is ignored, and
// appsChanged is sent once.
void AppState::patchApps(const QMap<QString, std::function<void(AppIconRecord &)>> &patches)
{
    // One pass over the list, not a search per patch: a run may patch every application.
    QSet<QString> patched;
    for (qsizetype index = 0; index < m_apps.size(); ++index) {
        // A copy, because the patch gets a mutable entry and could change the id.
        const QString id = m_apps.at(index).id;
        const auto patch = patches.constFind(id);
        if (patch == patches.cend() || patched.contains(id))
            continue;
        patched.insert(id);
        patch.value()(m_apps[index]);
    }
    if (!patched.isEmpty())
        Q_EMIT appsChanged();
}

// An empty result means success, and a text is the reason for failure. An empty list succeeds
// without touching the store.
std::optional<QString> AppState::saveRecords(const QList<ReplacementChange> &changes)
{
    if (changes.isEmpty())
        return std::nullopt;
    try {
        m_services->configurationStore.changeReplacements(changes);
    } catch (const std::exception &error) {
        return errorDescription(error);
    }
    return std::nullopt;
}

// A failure here goes only to the warning output and the return value, not to the user's message
// or the log.
bool AppState::saveRecordDates(const QList<ReplacementChange> &dated)
{
    const std::optional<QString> error = saveRecords(dated);
    if (error)
        qWarning("The records were kept without the bundles' new dates: %s", qUtf8Printable(*error));
    return !error;
}

// The returned function captures this, so it must not be called after the AppState is gone.
std::function<void(const QString &, int, int)> AppState::progressSignal()
{
    return [this](const QString &label, int done, int total) { Q_EMIT operationProgress(label, done, total); };
}

// Sets the three record fields together so they cannot disagree. A record whose source is not a
// theme clears the theme name but still sets the applied date.
void AppState::showRecord(AppIconRecord &app, const std::optional<IconReplacement> &record)
{
    app.replacement = record;
    app.appliedThemeName = record && record->source == IconReplacementSource::theme
                               ? std::optional(record->displayName)
                               : std::nullopt;
    app.lastAppliedAt = record ? std::optional(record->appliedAt) : std::nullopt;
}

// Moves the status only between supported and mayNeedRefresh. A supported application with a
// record becomes mayNeedRefresh, and goes back to supported once the record is gone. Other
// statuses stay as they are.
void AppState::showScannedRecord(AppIconRecord &app, const std::optional<IconReplacement> &record)
{
    showRecord(app, record);
    if (record && app.compatibility == CompatibilityStatus::supported)
        app.compatibility = CompatibilityStatus::mayNeedRefresh;
    else if (!record && app.compatibility == CompatibilityStatus::mayNeedRefresh)
        app.compatibility = CompatibilityStatus::supported;
}

void AppState::showApplied(AppIconRecord &app, const IconReplacement &record, const IconImage &shownIcon)
{
    showScannedRecord(app, record);
    app.icon = shownIcon;
}

std::optional<QDateTime> AppState::applicationModificationDate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return modified.toUTC();
}

// Cuts the file date to whole seconds, so a file changed at 12:00:05.900 is recorded as 12:00:05.
// Compare it only with dates cut the same way.
std::optional<QDateTime> AppState::recordedModificationDate(const QString &path)
{
    const std::optional<QDateTime> modified = applicationModificationDate(path);
    return modified ? std::optional(inWholeSeconds(*modified)) : std::nullopt;
}

// Fills in just the fields that come from the application. Source, display name and applied time,
// which showRecord reads, are left for the caller to set.
IconReplacement AppState::recordOfApp(const AppIconRecord &app)
{
    IconReplacement record;
    record.bundleIdentifier = app.bundleIdentifier;
    record.appPath = app.path;
    record.appVersion = app.version;
    record.appModificationDate = recordedModificationDate(app.path);
    return record;
}

std::optional<IconImage> AppState::imageAt(const QString &path)
{
    IconImage image = IconApplier::loadImage(path);
    if (image.isNull())
        return std::nullopt;
    return image;
}

QDateTime AppState::inWholeSeconds(const QDateTime &date)
{
    return QDateTime::fromSecsSinceEpoch(date.toSecsSinceEpoch(), Qt::UTC);
}

QDateTime AppState::currentTime()
{
    return inWholeSeconds(QDateTime::currentDateTimeUtc());
}

} // namespace sorvella

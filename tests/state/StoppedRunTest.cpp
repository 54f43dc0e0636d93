#include "StateFixture.h"

#include "platform/FileOperations.h"
#include "platform/WorkerPools.h"
#include "state/RunJournal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace sorvella {
// Failures show a record's fields rather than its bytes.
static void PrintTo(const IconReplacement &record, std::ostream *out)
{
    *out << encodeJson(toJson(record)).toStdString();
}
} // namespace sorvella

namespace {

const QString glassMinimal = u"glass-minimal"_s;

// The files directly in a folder, by name, as they were at one moment.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files.insert(entry.fileName(), [&] {
            QFile file(entry.filePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
    return files;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

// Records equal but for the bundle's date, and the time applied, which a
// re-apply takes once more after setting the icon.
bool sameRecordApartFromTimes(std::optional<IconReplacement> record, std::optional<IconReplacement> other)
{
    if (!record || !other)
        return !record && !other;
    record->appModificationDate = other->appModificationDate;
    record->appliedAt = other->appliedAt;
    return *record == *other;
}

// A power loss inside an operation: the support folder's files and the
// bundles' icons as they were when a bundle was about to change, put back once
// the operation has ended, as the loss would have left them.
class StoppedRunTest : public StateFixture
{
public:
    ~StoppedRunTest() override { WorkerPools::limitThreads(0); }

    // For the operations' arrangements.
    using StateFixture::app;
    using StateFixture::folders;
    using StateFixture::freeze;
    using StateFixture::panels;
    using StateFixture::thaw;
    using StateFixture::makeReadOnly;
    using StateFixture::png;
    using StateFixture::setModificationDate;
    using StateFixture::themedApps;

    // The services, with an applier that notes each bundle it is about to
    // change and, at the `stopAt`-th, what the support folder and the bundles hold then.
    AppServices watchedServices()
    {
        AppServices watched = services();
        watched.iconApplier = IconApplier(Workspace(folders.systemApplications, [this](const QString &path) {
            const QMutexLocker lock(&m_mutex);
            if (m_watching && ++m_changes == m_stopAt) {
                m_stoppedBundle = path;
                m_filesAtStop = filesIn(supportDirectory);
                for (const QString &bundle : m_before.keys())
                    m_bundlesAtStop.insert(bundle, BundleState::of(bundle));
            }
            return BundleFactory::isOwnerWritable(path);
        }));
        return watched;
    }

    // From here on, bundles about to change are counted.
    void watchFrom(const QStringList &bundles, int stopAt)
    {
        for (const QString &path : bundles)
            m_before.insert(path, BundleState::of(path));
        m_stopAt = stopAt;
        m_watching = true;
    }

    // Everything as at the stop; the bundle then about to change as it is
    // now when its change went through.
    void loseTheRest(bool stoppedBundleDone)
    {
        m_watching = false;
        ASSERT_FALSE(m_stoppedBundle.isEmpty()) << "the operation changed fewer bundles";
        for (const QString &name : filesIn(supportDirectory).keys()) {
            if (!m_filesAtStop.contains(name))
                QFile::remove(supportDirectory + u'/' + name);
        }
        for (auto file = m_filesAtStop.cbegin(); file != m_filesAtStop.cend(); ++file) {
            // The lock of the program that stopped names a program that has
            // gone, which this one, still running, cannot stand for.
            if (file.key() != u"run-journal.lock"_s)
                writeFile(supportDirectory + u'/' + file.key(), file.value());
        }
        for (auto bundle = m_bundlesAtStop.cbegin(); bundle != m_bundlesAtStop.cend(); ++bundle) {
            if (!(stoppedBundleDone && bundle.key() == m_stoppedBundle))
                bundle.value().putBack(bundle.key());
        }
    }

    // Only the journal, as at the stop: as when its removal was lost.
    void leaveJournalBehind() const
    {
        writeFile(runJournalPath(), m_filesAtStop.value(QFileInfo(runJournalPath()).fileName()));
    }

    bool carriesIconFromBefore(const QString &path) const
    {
        return BundleState::of(path).sameIcon(m_before.value(path));
    }

    // Whether the run's journal was on disk when the power went.
    bool journalAtStop() const { return m_filesAtStop.contains(QFileInfo(runJournalPath()).fileName()); }
    QString runJournalPath() const { return RunJournal(store(), IconApplier(workspace()), recordedDate).path(); }

    // A custom icon of the colour on the bundle, with its record and stored
    // copy, as a replacement an hour ago left them.
    IconReplacement earlierCustomIcon(const QString &path, const QColor &color)
    {
        const QString identifier = QFileInfo(path).completeBaseName();
        const QString image = png(identifier + u"-earlier.png"_s, color);
        IconApplier(workspace()).applyIcon(image, path);
        setModificationDate(path, anHourAgo);
        IconReplacement saved = record(identifier, path);
        saved.iconFileName = ConfigurationStore(store()).copyIconIntoStore(image, identifier);
        saved.appModificationDate = recordedDate(path);
        ConfigurationStore(store()).saveReplacement(saved);
        return saved;
    }
    // A record naming a stored copy of the colour on a bundle that has lost its custom icon.
    IconReplacement recordOfLostIcon(const QString &path, const QColor &color)
    {
        const QString identifier = QFileInfo(path).completeBaseName();
        IconReplacement saved = record(identifier, path);
        saved.iconFileName =
            ConfigurationStore(store()).copyIconIntoStore(png(identifier + u"-copy.png"_s, color), identifier);
        saved.appModificationDate = recordedDate(path);
        ConfigurationStore(store()).saveReplacement(saved);
        return saved;
    }

    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);

private:
    // A bundle's custom icon and date.
    struct BundleState
    {
        std::optional<QByteArray> icon;
        QDateTime date;

        static BundleState of(const QString &path)
        {
            return {hasCustomIcon(path) ? std::optional(bytesOf(Workspace::customIconPath(path))) : std::nullopt,
                    *recordedDate(path)};
        }
        bool sameIcon(const BundleState &other) const { return icon == other.icon; }
        void putBack(const QString &path) const
        {
            // A bundle not changed since may be one the user cannot write to.
            if (of(path).icon == icon && of(path).date == date)
                return;
            if (icon)
                writeFile(Workspace::customIconPath(path), *icon);
            else
                QFile::remove(Workspace::customIconPath(path));
            setModificationDate(path, date);
        }
    };

    QMutex m_mutex;
    bool m_watching = false;
    int m_stopAt = 0;
    int m_changes = 0;
    QString m_stoppedBundle;
    QMap<QString, QByteArray> m_filesAtStop;
    QMap<QString, BundleState> m_before;
    QMap<QString, BundleState> m_bundlesAtStop;
};

// One operation on bundles installed an hour ago: what it starts from, the
// call and its outcome, and which record a bundle carrying the new icon must have.
struct StoppedOperation
{
    const char *name;
    // Makes the bundles and their earlier records; gives the bundles the operation may change.
    std::function<QStringList(StoppedRunTest &)> arrange;
    std::function<void(StoppedRunTest &, AppState &, const QStringList &)> run;
    // The stored record, and the one the operation left when it ran to its end.
    std::function<bool(const std::optional<IconReplacement> &, const std::optional<IconReplacement> &)> isNewRecord =
        sameRecordApartFromTimes;
};

const StoppedOperation customReplacement{
    "custom replacement",
    [](StoppedRunTest &test) {
        const QString path = test.app(u"Applications/com.example.notes.app"_s, u"com.example.notes"_s);
        test.earlierCustomIcon(path, Qt::green);
        return QStringList{path};
    },
    [](StoppedRunTest &test, AppState &state, const QStringList &) {
        const QString image = test.png(u"chosen.png"_s, Qt::blue);
        state.confirmIconReplacement(PendingIconReplacement(state.apps().first(), image, IconApplier::loadImage(image)));
        EXPECT_TRUE(state.successMessage());
    },
};

const StoppedOperation singleReapply{
    "single re-apply",
    [](StoppedRunTest &test) {
        const QString path = test.app(u"Applications/com.example.notes.app"_s, u"com.example.notes"_s);
        test.setModificationDate(path, test.anHourAgo);
        test.recordOfLostIcon(path, Qt::blue);
        return QStringList{path};
    },
    [](StoppedRunTest &, AppState &state, const QStringList &) {
        state.reapply(state.apps().first());
        EXPECT_TRUE(state.successMessage());
    },
};

const StoppedOperation reapplyAll{
    "re-apply all",
    [](StoppedRunTest &test) {
        QStringList paths;
        for (const QString &identifier : {u"com.example.mail"_s, u"com.example.maps"_s, u"com.example.music"_s}) {
            paths.append(test.app(u"Applications/"_s + identifier + u".app"_s, identifier));
            test.setModificationDate(paths.last(), test.anHourAgo);
            test.recordOfLostIcon(paths.last(), Qt::blue);
        }
        return paths;
    },
    [](StoppedRunTest &, AppState &state, const QStringList &) {
        state.reapplyAll();
        EXPECT_EQ(state.successMessage(), u"已重新应用 3 个图标，失败 0 个。"_s);
    },
};

QStringList themedAppsAnHourOld(StoppedRunTest &test)
{
    const QStringList paths = test.themedApps(glassMinimal, 3);
    for (const QString &path : paths)
        test.setModificationDate(path, test.anHourAgo);
    test.earlierCustomIcon(paths.at(1), Qt::green);
    return paths;
}

void applyGlassMinimal(AppState &state)
{
    state.prepareThemeApplication(builtInTheme(glassMinimal));
    ASSERT_TRUE(state.pendingThemePlan());
    state.confirmThemeApplication(*state.pendingThemePlan());
}

const StoppedOperation themeRun{
    "theme run",
    themedAppsAnHourOld,
    [](StoppedRunTest &, AppState &state, const QStringList &) {
        applyGlassMinimal(state);
        EXPECT_TRUE(state.successMessage());
    },
};

// The last bundle refuses its icon, so the two changed ones are rolled back.
const StoppedOperation themeRollback{
    "theme rollback",
    themedAppsAnHourOld,
    [](StoppedRunTest &test, AppState &state, const QStringList &paths) {
        test.makeReadOnly(paths.last());
        applyGlassMinimal(state);
        EXPECT_EQ(state.lastErrorMessage(), u"主题应用失败，已回滚 2 个已修改应用；原失败数 1。"_s);
    },
    [](const std::optional<IconReplacement> &stored, const std::optional<IconReplacement> &) {
        return stored && stored->source == IconReplacementSource::theme && stored->themeID == glassMinimal;
    },
};

struct StoppedRunCase
{
    const StoppedOperation *operation;
    // The power went as the operation was about to change a bundle for the
    // `stopAt`-th time (1 = the first), before or just after that change.
    int stopAt;
    bool stoppedChangeDone;
    // How many bundles carry the new icon then.
    int carryingNewIcon;
};

void PrintTo(const StoppedRunCase &c, std::ostream *out)
{
    *out << c.operation->name << ", stopped at change " << c.stopAt << (c.stoppedChangeDone ? " done" : "");
}

class StoppedRunSettlementTest : public StoppedRunTest, public ::testing::WithParamInterface<StoppedRunCase>
{
};

// Whatever moment the power went, the next start leaves each bundle with the
// new icon and the operation's record dated as the bundle is, or with the icon
// and the record it had; none of them is listed for repair.
TEST_P(StoppedRunSettlementTest, TheNextStartLeavesEveryBundleAgreeingWithItsRecord)
{
    const StoppedRunCase c = GetParam();
    const QStringList paths = c.operation->arrange(*this);
    const QMap<QString, IconReplacement> recordsBefore = store().loadReplacements();
    WorkerPools::limitThreads(1);
    {
        AppState running(watchedServices(), panels);
        ASSERT_TRUE(scanAndWait(running));
        watchFrom(paths, c.stopAt);
        c.operation->run(*this, running, paths);
    }
    const QMap<QString, IconReplacement> recordsAtEnd = store().loadReplacements();
    EXPECT_FALSE(pathExists(runJournalPath()));
    loseTheRest(c.stoppedChangeDone);
    ASSERT_TRUE(journalAtStop());

    scan();

    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(pathExists(runJournalPath()));
    EXPECT_TRUE(QDir(supportDirectory).entryList({u"*.unreadable-*"_s}, QDir::Files).isEmpty());
    int carryingNewIcon = 0;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString identifier = QFileInfo(path).completeBaseName();
        const std::optional<IconReplacement> stored = storedRecord(identifier);
        const std::optional<AppIconRecord> shown = listed(identifier);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->replacement, stored);
        if (!carriesIconFromBefore(path)) {
            ++carryingNewIcon;
            EXPECT_TRUE(c.operation->isNewRecord(stored, recordsAtEnd.value(identifier)));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->appModificationDate, recordedDate(path));
        } else if (recordsBefore.contains(identifier)) {
            // Dated as the bundle is, which a put-back has changed.
            IconReplacement before = recordsBefore.value(identifier);
            before.appModificationDate = recordedDate(path);
            EXPECT_EQ(stored, before);
        } else {
            EXPECT_FALSE(stored);
        }
    }
    EXPECT_EQ(carryingNewIcon, c.carryingNewIcon);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StoppedRunSettlementTest,
    ::testing::Values(StoppedRunCase{&customReplacement, 1, false, 0}, StoppedRunCase{&customReplacement, 1, true, 1},
                      StoppedRunCase{&singleReapply, 1, false, 0}, StoppedRunCase{&singleReapply, 1, true, 1},
                      StoppedRunCase{&reapplyAll, 1, false, 0}, StoppedRunCase{&reapplyAll, 2, false, 1},
                      StoppedRunCase{&reapplyAll, 3, true, 3}, StoppedRunCase{&themeRun, 1, false, 0},
                      // A theme run writes every bundle's icon file beside its icon
                      // before it puts any in place: at a stop only the stopped one may carry it.
                      StoppedRunCase{&themeRun, 2, false, 0}, StoppedRunCase{&themeRun, 3, true, 1},
                      // Changes 1 to 3 are the run's, 4 and 5 its rollback's.
                      StoppedRunCase{&themeRollback, 4, false, 2}, StoppedRunCase{&themeRollback, 5, false, 1},
                      StoppedRunCase{&themeRollback, 5, true, 0}));

// A journal left behind after its run ended (its removal lost, the last
// write failed) never undoes what was done since: a record changed by another
// operation is not the journal's to settle.
TEST_F(StoppedRunTest, AJournalLeftBehindNeverUndoesALaterChange)
{
    const QStringList paths = themedAppsAnHourOld(*this);
    const QString restoredPath = paths.at(1);
    const QString restored = QFileInfo(restoredPath).completeBaseName();
    ASSERT_TRUE(storedRecord(restored));
    {
        AppState running(watchedServices(), panels);
        ASSERT_TRUE(scanAndWait(running));
        watchFrom(paths, 1);
        applyGlassMinimal(running);
        ASSERT_TRUE(running.successMessage());
        leaveJournalBehind();
        const AppIconRecord themed = *std::find_if(running.apps().cbegin(), running.apps().cend(),
                                                   [&](const AppIconRecord &app) { return app.path == restoredPath; });
        running.restoreDefaultIcon(themed);
        ASSERT_TRUE(running.successMessage());
    }
    const QMap<QString, IconReplacement> recordsAtEnd = store().loadReplacements();
    ASSERT_FALSE(recordsAtEnd.contains(restored));

    scan();

    EXPECT_FALSE(pathExists(runJournalPath()));
    EXPECT_EQ(store().loadReplacements(), recordsAtEnd);
    EXPECT_FALSE(hasCustomIcon(restoredPath));
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
}

// A journal that does not read settles nothing and raises no alert: the
// records stay as they are, and the file is kept aside, never deleted.
TEST_F(StoppedRunTest, AJournalThatDoesNotReadIsKeptAsideAndChangesNothing)
{
    const QString path = app(u"Applications/com.example.notes.app"_s, u"com.example.notes"_s);
    const IconReplacement earlier = earlierCustomIcon(path, Qt::green);
    // Read, this journal would give the bundle, which carries its icon, a theme record.
    IconReplacement themed = earlier;
    themed.source = IconReplacementSource::theme;
    themed.displayName = u"Glass Minimal"_s;
    themed.themeID = glassMinimal;
    const QJsonObject target =
        toJson(RunJournalTarget{earlier, earlier.appModificationDate, themed,
                                RunJournal::checksumOf(bytesOf(Workspace::customIconPath(path))), std::nullopt});
    const auto without = [&target](const char *key) {
        QJsonObject changed = target;
        changed.remove(QLatin1StringView(key));
        return encodeJson(QJsonArray{changed});
    };
    const auto with = [&target](const char *key, const QJsonValue &value) {
        QJsonObject changed = target;
        changed.insert(QLatin1StringView(key), value);
        return encodeJson(QJsonArray{changed});
    };
    ASSERT_TRUE(listFromJson<RunJournalTarget>(*parseJson(encodeJson(QJsonArray{target}))));
    const QByteArray recordsFile = bytesOf(store().replacementsURL());
    const struct {
        const char *name;
        QByteArray content;
    } journals[] = {
        {"cut short", encodeJson(QJsonArray{target}).chopped(9)},
        {"one target, not a list", encodeJson(target)},
        {"a target without its new record", without("recordAfter")},
        {"a checksum that is not SHA-256", with("iconChecksum", u"0123abc"_s)},
        {"an earlier record that does not read", with("recordBefore", u"none"_s)},
    };
    QStringList keptAside;
    for (const auto &journal : journals) {
        SCOPED_TRACE(journal.name);
        writeFile(runJournalPath(), journal.content);

        AppState restarted(services(), panels);
        ASSERT_TRUE(scanAndWait(restarted));

        EXPECT_EQ(bytesOf(store().replacementsURL()), recordsFile);
        EXPECT_FALSE(restarted.lastErrorMessage());
        ASSERT_EQ(restarted.apps().size(), 1);
        EXPECT_EQ(restarted.apps().first().replacement, earlier);
        EXPECT_FALSE(pathExists(runJournalPath()));
        QStringList aside = QDir(supportDirectory).entryList({u"run-journal.json.unreadable-*"_s}, QDir::Files);
        for (const QString &earlierAside : std::as_const(keptAside))
            aside.removeOne(earlierAside);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(bytesOf(supportDirectory + u'/' + aside.first()), journal.content);
        keptAside.append(aside.first());
    }

    // The same journal whole is settled: the bundle carries the icon it names.
    writeFile(runJournalPath(), encodeJson(QJsonArray{target}));
    AppState restarted(services(), panels);
    ASSERT_TRUE(scanAndWait(restarted));
    themed.appModificationDate = recordedDate(path);
    EXPECT_EQ(storedRecord(earlier.bundleIdentifier), themed);
    EXPECT_FALSE(pathExists(runJournalPath()));
}

// A theme run over the bundles, stopped as it was about to change a bundle
// for the `stopAt`-th time, before or just after that change.
void stopGlassMinimal(StoppedRunTest &test, const QStringList &paths, int stopAt, bool stoppedChangeDone)
{
    WorkerPools::limitThreads(1);
    {
        AppState running(test.watchedServices(), test.panels);
        ASSERT_TRUE(scanAndWait(running));
        test.watchFrom(paths, stopAt);
        applyGlassMinimal(running);
    }
    test.loseTheRest(stoppedChangeDone);
    ASSERT_TRUE(test.journalAtStop());
}

const AppIconRecord *listedIn(const AppState &state, const QString &bundleIdentifier)
{
    const auto found = std::find_if(state.apps().cbegin(), state.apps().cend(), [&](const AppIconRecord &app) {
        return app.bundleIdentifier == bundleIdentifier;
    });
    return found == state.apps().cend() ? nullptr : &*found;
}

// Moves each bundle into a folder of its own beside it; gives their new paths.
QStringList movedIntoSubfolder(const QStringList &paths)
{
    QStringList moved;
    for (const QString &path : paths) {
        const QFileInfo bundle(path);
        const QString folder = bundle.absolutePath() + u"/Moved"_s;
        EXPECT_TRUE(QDir().mkpath(folder));
        moved.append(folder + u'/' + bundle.fileName());
        EXPECT_TRUE(QDir().rename(path, moved.last())) << path.toStdString();
    }
    return moved;
}

// What happens to the bundles between a stopped run and one start, and
// whether that start can see them where the journal names them.
struct BundlesAtAStart
{
    std::function<QStringList(StoppedRunTest &, const QStringList &)> change;
    bool seenWhereJournaled;
    // Another run of that start's, which must carry the unsettled targets over.
    std::function<void(StoppedRunTest &, AppState &)> thenRun = {};
};

struct UnseenBundleCase
{
    const char *name;
    QList<BundlesAtAStart> starts;
};

void PrintTo(const UnseenBundleCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<UnseenBundleCase> &info)
{
    std::string name = info.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class UnseenBundleTest : public StoppedRunTest, public ::testing::WithParamInterface<UnseenBundleCase>
{
};

// A start that cannot see a bundle where the journal names it leaves its
// record as it stands: every bundle carrying the run's icon is listed with
// the run's record, and its default icon can be restored. A start that sees
// them again settles them.
TEST_P(UnseenBundleTest, ABundleCarryingTheRunsIconIsNeverLeftWithoutItsRecord)
{
    QStringList paths = themedAppsAnHourOld(*this);
    stopGlassMinimal(*this, paths, 3, true);
    QStringList carryingThemeIcon;
    for (const QString &path : paths) {
        if (!carriesIconFromBefore(path))
            carryingThemeIcon.append(QFileInfo(path).completeBaseName());
    }
    ASSERT_EQ(carryingThemeIcon.size(), 1);

    for (const BundlesAtAStart &start : GetParam().starts) {
        paths = start.change(*this, paths);
        AppState restarted(services(), panels);
        ASSERT_TRUE(scanAndWait(restarted));

        EXPECT_NE(pathExists(runJournalPath()), start.seenWhereJournaled);
        for (const QString &identifier : std::as_const(carryingThemeIcon)) {
            SCOPED_TRACE(identifier.toStdString());
            const std::optional<IconReplacement> stored = storedRecord(identifier);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->themeID, glassMinimal);
            const AppIconRecord *shown = listedIn(restarted, identifier);
            if (!shown)
                continue;
            EXPECT_EQ(shown->replacement, stored);
            restarted.requestRestoreDefaultIcon(*shown);
            EXPECT_EQ(restarted.pendingRestoreApp(), *shown);
            EXPECT_FALSE(restarted.lastErrorMessage());
        }
        if (start.thenRun)
            start.thenRun(*this, restarted);
        if (start.seenWhereJournaled) {
            EXPECT_TRUE(restarted.reapplyCandidates().isEmpty());
            for (const QString &path : std::as_const(paths)) {
                const QString identifier = QFileInfo(path).completeBaseName();
                if (!carryingThemeIcon.contains(identifier)) {
                    EXPECT_NE(storedRecord(identifier).value_or(IconReplacement()).themeID, glassMinimal);
                }
            }
        }
    }
}

// Takes the applications folder away, as an unmounted volume does, or brings it back.
QStringList applicationsFolderAway(StoppedRunTest &test, const QStringList &paths, bool away)
{
    const QString folder = test.folders.applications;
    const QString aside = QFileInfo(folder).absolutePath() + u"/Applications-away"_s;
    EXPECT_TRUE(away ? QDir().rename(folder, aside) : QDir().rename(aside, folder));
    return paths;
}

QStringList awayStart(StoppedRunTest &test, const QStringList &paths)
{
    return applicationsFolderAway(test, paths, true);
}

QStringList backStart(StoppedRunTest &test, const QStringList &paths)
{
    return applicationsFolderAway(test, paths, false);
}

// Puts a folder where each bundle's icon file is, so that it does not read,
// or puts the icon files back.
QStringList iconFilesUnreadable(const QStringList &paths, bool unreadable)
{
    for (const QString &path : paths) {
        const QString icon = Workspace::customIconPath(path);
        const QString kept = icon + u".kept"_s;
        if (unreadable && QFileInfo::exists(icon)) {
            EXPECT_TRUE(QDir().rename(icon, kept));
            EXPECT_TRUE(QDir().mkdir(icon));
        } else if (!unreadable && QFileInfo::exists(kept)) {
            EXPECT_TRUE(QDir().rmdir(icon));
            EXPECT_TRUE(QDir().rename(kept, icon));
        }
    }
    return paths;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, UnseenBundleTest,
    ::testing::Values(
        UnseenBundleCase{"bundles moved into a subfolder",
                         {{[](StoppedRunTest &, const QStringList &paths) { return movedIntoSubfolder(paths); },
                           false}}},
        UnseenBundleCase{"applications folder away at one start, back at the next",
                         {{awayStart, false}, {backStart, true}}},
        UnseenBundleCase{
            "applications folder away while another bundle is replaced, then back",
            {{[](StoppedRunTest &test, const QStringList &paths) {
                  test.app(u"home/Applications/com.example.notes.app"_s, u"com.example.notes"_s);
                  return awayStart(test, paths);
              },
              false,
              [](StoppedRunTest &test, AppState &state) {
                  const AppIconRecord *notes = listedIn(state, u"com.example.notes"_s);
                  ASSERT_TRUE(notes);
                  const QString image = test.png(u"chosen.png"_s, Qt::blue);
                  state.confirmIconReplacement(PendingIconReplacement(*notes, image, IconApplier::loadImage(image)));
                  EXPECT_TRUE(state.successMessage());
              }},
             {backStart, true}}},
        UnseenBundleCase{
            "icon files that do not read at one start, read again at the next",
            {{[](StoppedRunTest &, const QStringList &paths) { return iconFilesUnreadable(paths, true); }, false},
             {[](StoppedRunTest &, const QStringList &paths) { return iconFilesUnreadable(paths, false); }, true}}}),
    caseName);

// A bundle put back keeps its record's old date unless it shows just the icon
// it showed before the run: an app updated after the stop is listed for repair.
TEST_F(StoppedRunTest, AnAppUpdatedAfterTheStopIsListedForRepair)
{
    const QStringList paths = themedAppsAnHourOld(*this);
    const QString updated = paths.at(1);
    ASSERT_TRUE(storedRecord(QFileInfo(updated).completeBaseName()));
    stopGlassMinimal(*this, paths, 1, false);
    ASSERT_TRUE(carriesIconFromBefore(updated));
    ASSERT_TRUE(QFile::remove(Workspace::customIconPath(updated)));
    setModificationDate(updated, QDateTime::currentDateTimeUtc());

    scan();

    const QList<ReapplyCandidate> candidates = state().reapplyCandidates();
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates.first().app.path, updated);
    EXPECT_EQ(candidates.first().reason, ReapplyReason::appModified);
    EXPECT_FALSE(pathExists(runJournalPath()));
}

// A run settles what a stopped run left before it reads the records it starts
// from: a replacement that fails puts back the settled record, not the
// stopped run's.
TEST_F(StoppedRunTest, ARunAfterALateSettlementStartsFromTheSettledRecords)
{
    const QStringList paths = themedAppsAnHourOld(*this);
    const QString path = paths.at(1);
    const QString identifier = QFileInfo(path).completeBaseName();
    const std::optional<IconReplacement> earlier = storedRecord(identifier);
    ASSERT_TRUE(earlier);
    stopGlassMinimal(*this, paths, 1, false);
    ASSERT_EQ(storedRecord(identifier).value_or(IconReplacement()).themeID, glassMinimal);
    // The start cannot settle: nothing can be written in the support folder.
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder unwritable";
    scan();
    thaw(supportDirectory);
    ASSERT_TRUE(pathExists(runJournalPath()));
    const AppIconRecord *shown = listedIn(state(), identifier);
    ASSERT_TRUE(shown);
    const AppIconRecord app = *shown;
    makeReadOnly(path);

    const QString image = png(u"chosen.png"_s, Qt::blue);
    state().confirmIconReplacement(PendingIconReplacement(app, image, IconApplier::loadImage(image)));

    EXPECT_TRUE(state().lastErrorMessage());
    EXPECT_EQ(storedRecord(identifier), earlier);
    EXPECT_EQ(listedIn(state(), identifier)->replacement, earlier);
    EXPECT_TRUE(carriesIconFromBefore(path));
    EXPECT_FALSE(pathExists(runJournalPath()));
}

} // namespace

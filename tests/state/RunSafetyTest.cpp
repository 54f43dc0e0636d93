#include "OutcomeChecks.h"
#include "StateFixture.h"

#include "platform/WorkerPools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString glassMinimal = u"glass-minimal"_s;
const QString blackMono = u"black-mono"_s;

// What goes wrong when a run is pressed hard: a quit arriving during it,
// another operation started inside it, few threads, a process killed midway.
class RunSafetyTest : public StateFixture
{
protected:
    ~RunSafetyTest() override { WorkerPools::limitThreads(0); }

    void applyTheme(const QString &themeID)
    {
        state().prepareThemeApplication(builtInTheme(themeID));
        ASSERT_TRUE(state().pendingThemePlan());
        state().confirmThemeApplication(*state().pendingThemePlan());
    }

    // The file names in the support folder that were set aside as unreadable.
    QStringList setAsideFiles() const
    {
        return QDir(supportDirectory).entryList({u"*.unreadable-*"_s}, QDir::Files);
    }

    // A theme run in a process of its own over this test's folders; `pauseMs`
    // before each bundle it changes.
    void startThemeRunChild(QProcess &child, int pauseMs = 0)
    {
        QStringList arguments{temp.path(), glassMinimal};
        if (pauseMs > 0)
            arguments.append(QString::number(pauseMs));
        child.start(QStringLiteral(SORVELLA_THEME_RUN_CHILD), arguments);
        ASSERT_TRUE(child.waitForStarted());
    }

    // Waits until `until` holds, while the child runs; false when it ended first.
    static bool waitWhileRunning(const QProcess &child, const std::function<bool()> &until)
    {
        QElapsedTimer waited;
        waited.start();
        while (!until()) {
            if (child.state() != QProcess::Running || waited.elapsed() > 60000)
                return false;
            QThread::usleep(200);
        }
        return true;
    }

    // The hidden files directly in a folder: the temporaries of writes under way or stopped.
    static QStringList hiddenFilesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression(u"^\\."_s));
    }

    // Whether an icon file waits beside the bundle's icon, written but not yet in its place.
    static bool hasStagedIcon(const QString &bundlePath)
    {
        return !QDir(bundlePath).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(u".Icon\r."_s).isEmpty();
    }

    // Calls `action` once, at the first progress report of the next run.
    void atFirstReport(std::function<void()> action)
    {
        auto pending = std::make_shared<std::function<void()>>(std::move(action));
        QObject::connect(&state(), &AppState::operationProgress, &state(), [pending] {
            if (*pending)
                std::exchange(*pending, {})();
        });
    }
};

// Runs the work as the application runs everything: inside its own event
// loop, which is where a quit ends every loop at once.
void insideApplicationLoop(const std::function<void()> &work)
{
    QTimer::singleShot(0, qApp, [&work] {
        work();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

TEST_F(RunSafetyTest, AQuitDuringARunEndsItOnlyOnceEveryStepHasFinished)
{
    const QStringList paths = themedApps(glassMinimal, 12);
    for (const QString &identifier : {u"com.example.earlier.one"_s, u"com.example.earlier.two"_s})
        ConfigurationStore(store()).saveReplacement(record(identifier, u"/Applications/Gone.app"_s));
    scan();
    // As the session ending sends it: from a callback run while the run waits on its workers.
    QObject::connect(&state(), &AppState::operationProgress, &state(), [](const QString &, int done, int) {
        if (done == 1) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        }
    });

    insideApplicationLoop([this] { applyTheme(glassMinimal); });

    EXPECT_EQ(state().successMessage(), u"已应用 Glass Minimal：成功 12 个，失败 0 个。Dock 和 Finder 已刷新。"_s);
    const QMap<QString, IconReplacement> records = store().loadReplacements();
    EXPECT_TRUE(setAsideFiles().isEmpty());
    EXPECT_EQ(records.size(), 14);
    EXPECT_FALSE(records.contains(QString()));
    EXPECT_TRUE(records.contains(u"com.example.earlier.one"_s));
    EXPECT_TRUE(records.contains(u"com.example.earlier.two"_s));
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(hasCustomIcon(path));
    }
}

// Qt's painting queues its work on the global pool and waits for it; a run
// must not stand in that queue.
TEST_F(RunSafetyTest, RunsLeaveQtsGlobalPoolToQt)
{
    themedApps(glassMinimal, 12);
    scan();
    QThreadPool &global = *QThreadPool::globalInstance();
    const int globalThreads = global.maxThreadCount();
    global.setMaxThreadCount(2);
    // Its threads are up before the run, so the probe waits only for a free
    // thread, never for one to start, which can take longer than the run's steps.
    QSemaphore started;
    QSemaphore release;
    for (int thread = 0; thread < 2; ++thread) {
        global.start([&started, &release] {
            started.release();
            release.acquire();
        });
    }
    started.acquire(2);
    release.release(2);
    while (global.activeThreadCount() > 0)
        QThread::yieldCurrentThread();
    std::atomic<bool> probeRan = false;
    QList<bool> probeRanAtReports;
    QObject::connect(&state(), &AppState::operationProgress, &state(), [&](const QString &, int done, int) {
        if (done == 1)
            global.start([&probeRan] { probeRan = true; });
        if (done > 0)
            probeRanAtReports.append(probeRan);
    });

    applyTheme(glassMinimal);
    global.waitForDone();
    global.setMaxThreadCount(globalThreads);

    EXPECT_TRUE(state().successMessage());
    ASSERT_EQ(probeRanAtReports.size(), 12);
    EXPECT_TRUE(probeRanAtReports.at(6));
}

// The window keeps running its timers through a run on few threads, and
// hears of the progress as it happens.
TEST_F(RunSafetyTest, OnFewThreadsProgressAndTimersArriveThroughoutTheRun)
{
    themedApps(glassMinimal, 39);
    scan();
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        WorkerPools::limitThreads(threads);
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        QList<int> ticksAtReports;
        const QMetaObject::Connection reports = QObject::connect(
            &state(), &AppState::operationProgress, [&](const QString &, int done, int) {
                if (done > 0)
                    ticksAtReports.append(ticks);
            });
        ticker.start();

        applyTheme(threads == 1 ? glassMinimal : blackMono);
        ticker.stop();
        QObject::disconnect(reports);

        EXPECT_TRUE(state().successMessage());
        ASSERT_EQ(ticksAtReports.size(), 39);
        // Timers ran before the run was half done, not only after its end.
        EXPECT_GT(ticksAtReports.at(19), 0);
        EXPECT_GT(ticksAtReports.last(), ticksAtReports.first());
    }
}

// Posted events, timers and accessibility presses run while a run waits on
// its workers; none of them may start another operation meanwhile.
TEST_F(RunSafetyTest, NoOtherOperationStartsWhileARunIsInFlight)
{
    const QStringList paths = themedApps(glassMinimal, 4);
    scan();
    const qsizetype logged = state().operationLog().size();
    const struct {
        const char *name;
        std::function<void()> attempt;
    } attempts[] = {
        {"a second theme", [&] { state().confirmThemeApplication(*state().pendingThemePlan()); }},
        {"preparing another theme", [&] { state().prepareThemeApplication(builtInTheme(blackMono)); }},
        {"restoring a default icon", [&] { state().restoreDefaultIcon(state().apps().first()); }},
        {"re-applying all", [&] { state().reapplyAll(); }},
        {"choosing a custom icon", [&] { state().chooseReplacementIcon(state().apps().first()); }},
        {"importing a backup", [&] { state().importConfigurationBackup(); }},
        {"importing library icons", [&] { state().importLibraryIcons(); }},
        {"clearing the log", [&] { state().clearOperationLog(); }},
        {"a rescan", [&] { EXPECT_TRUE(state().scanApplications().isFinished()); }},
    };
    bool busyThroughout = true;
    atFirstReport([&] {
        for (const auto &attempt : attempts) {
            busyThroughout = busyThroughout && state().isBusy();
            attempt.attempt();
        }
    });

    applyTheme(glassMinimal);

    EXPECT_TRUE(busyThroughout);
    EXPECT_FALSE(state().isBusy());
    EXPECT_FALSE(state().isScanning());
    EXPECT_EQ(state().successMessage(), u"已应用 Glass Minimal：成功 4 个，失败 0 个。Dock 和 Finder 已刷新。"_s);
    EXPECT_EQ(state().operationLog().size(), logged + 1);
    EXPECT_TRUE(panels.requests().isEmpty());
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(hasCustomIcon(path));
    }
    for (const IconReplacement &saved : store().loadReplacements())
        EXPECT_EQ(saved.themeID, glassMinimal);
}

// A run stopped from outside (a crash, a forced quit) is settled at the next
// start: each bundle carries the theme icon with its theme record, dated as
// the bundle is, or the icon it had with the record it had; none is left to repair.
TEST_F(RunSafetyTest, AKilledRunIsSettledAtTheNextStart)
{
    const QStringList paths = themedApps(glassMinimal, 30);
    temp.makeFolder(u"support"_s);
    // Installed an hour ago: a record that keeps a bundle's date from before the run shows it as changed.
    for (const QString &path : paths)
        setModificationDate(path, QDateTime::currentDateTimeUtc().addSecs(-3600));

    // The first application the run reaches and two it does not had a custom icon before.
    QMap<QString, IconReplacement> earlier;
    QString firstReached;
    {
        AppState before(services(), panels);
        ASSERT_TRUE(scanAndWait(before));
        ASSERT_EQ(before.apps().size(), paths.size());
        firstReached = before.apps().first().path;
        for (const qsizetype position : {0, 15, 29}) {
            const AppIconRecord app = before.apps().at(position);
            const QString image = png(app.bundleIdentifier + u".png"_s, Qt::blue);
            before.confirmIconReplacement(PendingIconReplacement(app, image, IconApplier::loadImage(image)));
            ASSERT_TRUE(before.successMessage());
            earlier.insert(app.bundleIdentifier, *storedRecord(app.bundleIdentifier));
        }
    }
    QMap<QString, QByteArray> iconBefore;
    for (const QString &path : paths)
        iconBefore.insert(path, bytesOf(Workspace::customIconPath(path)));
    const auto carriesThemeIcon = [&iconBefore](const QString &path) {
        return hasCustomIcon(path) && bytesOf(Workspace::customIconPath(path)) != iconBefore.value(path);
    };
    const auto carryingIcons = [&paths, &carriesThemeIcon] {
        return std::count_if(paths.cbegin(), paths.cend(), carriesThemeIcon);
    };

    QProcess child;
    startThemeRunChild(child);
    waitWhileRunning(child, [&carryingIcons] { return carryingIcons() >= 3; });
    child.kill();
    child.waitForFinished();
    ASSERT_GE(carryingIcons(), 3) << "the run ended before it could be stopped";
    ASSERT_LT(carryingIcons(), paths.size()) << "the run ended before it could be stopped";

    scan();
    EXPECT_TRUE(setAsideFiles().isEmpty());
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString identifier = QFileInfo(path).completeBaseName();
        const std::optional<AppIconRecord> shown = listed(identifier);
        ASSERT_TRUE(shown);
        const std::optional<IconReplacement> stored = storedRecord(identifier);
        EXPECT_EQ(shown->replacement, stored);
        if (carriesThemeIcon(path)) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->themeID, glassMinimal);
            EXPECT_EQ(stored->appModificationDate, recordedDate(path));
            EXPECT_EQ(shown->appliedThemeName, u"Glass Minimal"_s);
        } else {
            // Dated as the bundle is now: the stopped run's icon file beside its icon was removed.
            std::optional<IconReplacement> before = earlier.contains(identifier) ? std::optional(earlier.value(identifier)) : std::nullopt;
            if (before)
                before->appModificationDate = recordedDate(path);
            EXPECT_EQ(stored, before);
            EXPECT_FALSE(shown->appliedThemeName);
        }
        EXPECT_FALSE(hasStagedIcon(path));
    }
    EXPECT_TRUE(carriesThemeIcon(firstReached));

    for (const QString &path : paths) {
        if (!carriesThemeIcon(path))
            continue;
        SCOPED_TRACE(path.toStdString());
        const QString identifier = QFileInfo(path).completeBaseName();
        const std::optional<AppIconRecord> themed = listed(identifier);
        ASSERT_TRUE(themed);
        state().restoreDefaultIcon(*themed);
        EXPECT_EQ(state().successMessage(), u"已恢复 "_s + themed->name + u" 的默认图标。"_s);
        EXPECT_FALSE(hasCustomIcon(path));
        EXPECT_FALSE(storedRecord(identifier));
    }
}

// A run killed while it draws and stages its icon copies leaves nothing in
// the support folder once the next start is through; and what a stopped
// write leaves is carried neither into a backup nor out of one.
TEST_F(RunSafetyTest, ARunKilledWhileItPreparesLeavesNoTemporaryBehind)
{
    themedApps(glassMinimal, 30);
    temp.makeFolder(u"support"_s);
    const QString icons = store().iconsDirectory();
    QProcess child;
    startThemeRunChild(child);
    ASSERT_TRUE(waitWhileRunning(child, [&icons] { return !hiddenFilesIn(icons).isEmpty(); }))
        << "the run ended before it staged an icon copy";
    child.kill();
    child.waitForFinished();
    ASSERT_FALSE(hiddenFilesIn(icons).isEmpty());
    ASSERT_FALSE(QFileInfo::exists(supportDirectory + u"/run-journal.json"_s));

    scan();

    EXPECT_TRUE(hiddenFilesIn(icons).isEmpty());
    EXPECT_TRUE(hiddenFilesIn(supportDirectory).isEmpty());
    EXPECT_TRUE(state().reapplyCandidates().isEmpty());

    const QString leftover = u".com.example.left-0123456789ab.png.Ab12Cd"_s;
    const QString library = store().libraryDirectory();
    for (const QString &folder : {icons, library}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile planted(folder + u'/' + leftover);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    }
    const QString exported = temp.filePath(u"exported.sorvellabackup"_s);
    panels.answer(exported);
    state().exportConfigurationBackup();
    ASSERT_EQ(state().successMessage(), u"已导出配置备份：exported.sorvellabackup。"_s);
    EXPECT_TRUE(hiddenFilesIn(exported + u"/Icons"_s).isEmpty());
    EXPECT_TRUE(hiddenFilesIn(exported + u"/LibraryIcons"_s).isEmpty());

    QFile(exported + u"/Icons/"_s + leftover).open(QIODevice::WriteOnly);
    panels.answer(exported);
    state().importConfigurationBackup();
    ASSERT_EQ(state().successMessage(), u"已导入配置备份。导入前的配置已自动备份。"_s);
    EXPECT_TRUE(hiddenFilesIn(icons).isEmpty());
    EXPECT_TRUE(hiddenFilesIn(library).isEmpty());
    const QStringList automatic = QDir(store().backupsDirectory()).entryList({u"auto-*"_s}, QDir::Dirs);
    ASSERT_EQ(automatic.size(), 1);
    const QString automaticBackup = store().backupsDirectory() + u'/' + automatic.first();
    EXPECT_TRUE(hiddenFilesIn(automaticBackup + u"/Icons"_s).isEmpty());
    EXPECT_TRUE(hiddenFilesIn(automaticBackup + u"/LibraryIcons"_s).isEmpty());
}

// A second start over the same folders while a run is in flight leaves that
// run alone: it neither settles the run's journal nor removes its files.
TEST_F(RunSafetyTest, ASecondStartDuringARunLeavesItAlone)
{
    const QStringList paths = themedApps(glassMinimal, 30);
    temp.makeFolder(u"support"_s);
    const QString journal = supportDirectory + u"/run-journal.json"_s;
    const auto stagedBesideAnIcon = [&paths] { return std::any_of(paths.cbegin(), paths.cend(), hasStagedIcon); };
    QProcess child;
    startThemeRunChild(child, 30);
    // The journal is written by then, and the run's icon files are on their way into the bundles.
    ASSERT_TRUE(waitWhileRunning(child, stagedBesideAnIcon)) << "the run ended before it staged a bundle's icon";
    ASSERT_TRUE(QFileInfo::exists(journal));

    scan();
    // Nor does a run of its own start meanwhile: it would settle the journal in flight.
    const AppIconRecord first = state().apps().first();
    const QString image = png(u"chosen.png"_s, Qt::blue);
    state().confirmIconReplacement(PendingIconReplacement(first, image, IconApplier::loadImage(image)));
    const QString heldText = u"另一个 Sorvella 窗口正在更改应用图标，请等它完成后再试。"_s;
    EXPECT_EQ(state().lastErrorMessage(), heldText);
    applyTheme(glassMinimal);
    EXPECT_EQ(state().lastErrorMessage(), u"这套主题没有成功应用到任何应用。请检查权限或换一个应用单独测试。"_s);
    state().reapply(first);
    EXPECT_EQ(state().lastErrorMessage(), u"重新应用 "_s + first.name + u" 失败："_s + heldText);
    ASSERT_EQ(child.state(), QProcess::Running) << "the run ended before the attempts were made";
    ASSERT_TRUE(child.waitForFinished(60000));

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the run did not succeed";
    EXPECT_FALSE(QFileInfo::exists(journal));
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(hasCustomIcon(path));
        EXPECT_EQ(storedRecord(QFileInfo(path).completeBaseName()).value_or(IconReplacement()).themeID, glassMinimal);
        EXPECT_FALSE(hasStagedIcon(path));
    }
}

} // namespace

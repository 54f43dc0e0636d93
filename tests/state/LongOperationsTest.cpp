/*
 * Drives theme application, rollback, re-applying and theme export through AppState and compares
 * the progress signals and the resulting state with what is expected. The fixture puts three
 * applications on disk and scans them, so the runs work from a scanned list. The first test
 * records operationProgress over a chain of runs in which later cases build on the records earlier
 * ones left behind. The second replaces the application list from a timer in the middle of a run
 * and checks that the results still reach the right records.
 */
#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

using Report = std::tuple<QString, int, int>;

const QString applying = u"正在应用主题"_s;
const QString rollingBack = u"正在回滚主题"_s;
const QString reapplying = u"正在重新应用"_s;
const QString exporting = u"正在导出主题"_s;

const QString chrome = u"com.google.Chrome"_s;
const QString slack = u"com.tinyspeck.slackmacgap"_s;
const QString spotify = u"com.spotify.client"_s;

// 0, 1, ... total under one label.
QList<Report> countUp(const QString &label, int total)
{
    QList<Report> reports;
    // The bound is inclusive: a total of 3 gives four reports, from 0 of 3 to 3 of 3, and a total
    // of 0 still gives one.
    for (int done = 0; done <= total; ++done)
        reports.append({label, done, total});
    return reports;
}

QList<Report> reportsIn(const QSignalSpy &spy)
{
    QList<Report> reports;
    // The spy keeps an emission as its arguments in signal order, read here as label, finished
    // count and total.
    for (const QList<QVariant> &arguments : spy)
        reports.append({arguments.at(0).toString(), arguments.at(1).toInt(), arguments.at(2).toInt()});
    return reports;
}

class LongOperationsTest : public StateFixture
{
protected:
    void makeThreeApps()
    {
        chromePath = app(u"Applications/Chrome.app"_s, chrome);
        slackPath = app(u"Applications/Slack.app"_s, slack);
        spotifyPath = app(u"Applications/Spotify.app"_s, spotify);
        scan();
    }

    void applyTheme(const QString &themeID)
    {
        state().prepareThemeApplication(builtInTheme(themeID));
        // Guards the dereference below. A failed ASSERT leaves just this helper, so the calling
        // test goes on to its own checks.
        ASSERT_TRUE(state().pendingThemePlan());
        state().confirmThemeApplication(*state().pendingThemePlan());
    }

    QString chromePath;
    QString slackPath;
    QString spotifyPath;
};

TEST_F(LongOperationsTest, ProgressCountsEveryFinishedStepAndEndsAtTheTotal)
{
    makeThreeApps();
    // The order matters: the second case re-applies the records the first one saved, and the last
    // case deletes them to have nothing left to re-apply.
    const struct {
        const char *name;
        std::function<void()> run;
        QList<Report> expected;
    } cases[] = {
        {"theme applied to three applications", [&] { applyTheme(u"glass-minimal"_s); }, countUp(applying, 3)},
        {"re-applying the three saved records", [&] { state().reapplyAll(); }, countUp(reapplying, 3)},
        {"theme run with a refusing application and its rollback",
         [&] {
             // Slack's refusal does not cut the count short. Applying gives four reports (0 to 3),
             // then the two applications that took the icon are rolled back with three more (0 to
             // 2).
             makeReadOnly(slackPath);
             applyTheme(u"black-mono"_s);
         },
         countUp(applying, 3) + countUp(rollingBack, 2)},
        {"exporting a built-in theme",
         [&] {
             panels.answer(temp.filePath(u"out/black-mono.icontheme"_s));
             state().exportTheme(IconTheme::samples().at(1));
         },
         countUp(exporting, 39)},
        {"export refused before any icon",
         [&] {
             // The installed themes folder is no acceptable target, and the refusal shows up as a
             // single report of 0 out of 0.
             panels.answer(ThemePackageStore(supportDirectory, resourcesDirectory).installedThemesDirectory());
             state().exportTheme(IconTheme::samples().at(1));
         },
         {{exporting, 0, 0}}},
        {"re-applying with nothing saved",
         [&] {
             for (const QString &identifier : {chrome, slack, spotify})
                 ConfigurationStore(store()).removeReplacement(identifier);
             state().reapplyAll();
         },
         {{reapplying, 0, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case keeps the reports of earlier cases out of the comparison.
        QSignalSpy spy(&state(), &AppState::operationProgress);
        c.run();
        EXPECT_EQ(reportsIn(spy), c.expected);
    }
    // The outcomes are those of the runs, not of the reports.
    EXPECT_EQ(state().lastErrorMessage(), u"当前没有已保存的图标配置。"_s);
}

// The GUI thread keeps running timers while the workers draw, and what those
// events do to the list (a scan finishing) does not confuse the run: it
// patches the applications it changed wherever they are listed now.
TEST_F(LongOperationsTest, TimersRunAndTheListMayBeReplacedWhileTheWorkersRun)
{
    makeThreeApps();
    int ticks = 0;
    QTimer ticker;
    // An interval of 0 fires whenever events are processed, so a tick shows that the run let the
    // event loop turn.
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    AppIconRecord newcomer = *listed(chrome);
    newcomer.id = u"com.example.new|/Applications/New.app"_s;
    newcomer.bundleIdentifier = u"com.example.new"_s;
    newcomer.name = u"New"_s;
    QTimer::singleShot(0, &state(), [this, newcomer] {
        QList<AppIconRecord> rescanned = state().apps();
        // A list ending in Spotify becomes New, Spotify and then the others, so positions
        // remembered from before the swap would point at the wrong applications.
        std::reverse(rescanned.begin(), rescanned.end());
        rescanned.prepend(newcomer);
        state().setApps(rescanned);
    });

    applyTheme(u"glass-minimal"_s);
    ticker.stop();

    EXPECT_GT(ticks, 0);
    const QString text = u"已应用 Glass Minimal：成功 3 个，失败 0 个。Dock 和 Finder 已刷新。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::success, text);
    ASSERT_EQ(state().apps().size(), 4);
    // The inserted record must come through unchanged, although it sits where the run might have
    // patched by index.
    EXPECT_EQ(state().apps().first(), newcomer);
    EXPECT_EQ(state().apps().at(1).bundleIdentifier, spotify);
    for (const QString &identifier : {chrome, slack, spotify}) {
        SCOPED_TRACE(identifier.toStdString());
        const std::optional<AppIconRecord> themed = listed(identifier);
        ASSERT_TRUE(themed && themed->replacement);
        // The record in the list and the one on disk have to agree after the run.
        EXPECT_EQ(themed->replacement, storedRecord(identifier));
        EXPECT_EQ(themed->appliedThemeName, u"Glass Minimal"_s);
        EXPECT_EQ(themed->compatibility, CompatibilityStatus::mayNeedRefresh);
        EXPECT_TRUE(hasCustomIcon(themed->path));
    }
    EXPECT_FALSE(storedRecord(newcomer.bundleIdentifier));
}

} // namespace

/*
 * Drives the sheet that asks the user to confirm applying a theme. A plan reaches the sheet
 * through sheetFor, either built by hand from lists of applications or made by
 * prepareThemeApplication after a scan. The tests then click buttons by object name and read the
 * outcome from the application state, its log and the bundles on disk. The sheet closes when the
 * state's pending plan is cleared, so a test that checks closing must put the plan on the state
 * before it shows the sheet.
 */
#include "ThemeScreenFixture.h"

#include "state/OutcomeChecks.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/themes/ThemeApplicationConfirmView.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Builds records from bare names. The list's size before each append serves as the running index,
// so repeated names still get distinct identifiers: "Pages", "Numbers" become com.example.0 and
// com.example.1, and the first id is "com.example.0|/Applications/Pages.app". The same status goes
// on all of them.
QList<AppIconRecord> named(const QStringList &names, CompatibilityStatus status = CompatibilityStatus::supported)
{
    QList<AppIconRecord> apps;
    for (const QString &name : names) {
        AppIconRecord app;
        app.name = name;
        app.bundleIdentifier = u"com.example."_s + QString::number(apps.size());
        app.id = app.bundleIdentifier + u"|/Applications/"_s + name + u".app"_s;
        app.compatibility = status;
        apps.append(app);
    }
    return apps;
}

// Gives one-letter names from A upward, so 3 yields A, B, C and 0 yields an empty list. Counts
// above 26 would run past Z.
QStringList letters(int count)
{
    QStringList names;
    for (int index = 0; index < count; ++index)
        names.append(QString(QChar(u'A' + index)));
    return names;
}

TEST(ThemeApplicationNamesTest, NamesAFewApplicationsAndCountsTheWholeList)
{
    // Six names are still written out in full; from the seventh on, the text keeps the first six
    // and adds the size of the whole list, not the number left out. So 12 names end in "等 12 个应用",
    // not 6. The last case has the separator inside a name, which passes through unchanged.
    const struct
    {
        QStringList names;
        QString text;
    } cases[] = {
        {{}, u"无"_s},
        {letters(3), u"A、B、C"_s},
        {letters(6), u"A、B、C、D、E、F"_s},
        {letters(7), u"A、B、C、D、E、F 等 7 个应用"_s},
        {letters(12), u"A、B、C、D、E、F 等 12 个应用"_s},
        {{u"微信、企业版"_s, u"QQ"_s}, u"微信、企业版、QQ"_s},
    };
    for (const auto &sample : cases)
        EXPECT_EQ(ThemeApplicationConfirmView::previewNames(named(sample.names)), sample.text)
            << sample.names.join(u',').toStdString();
}

// Owns the sheet under test. The reference from sheetFor stays valid until the next call replaces
// the sheet or the test ends.
class ThemeApplicationConfirmViewTest : public ThemeScreenFixture
{
protected:
    // Shown as the window would show it; closed when the pending plan is cleared.
    ThemeApplicationConfirmView &sheetFor(const ThemeApplicationPlan &plan)
    {
        m_sheet = std::make_unique<ThemeApplicationConfirmView>(&state(), plan);
        closeWhenCleared(*m_sheet, &AppState::pendingThemePlanChanged, &AppState::pendingThemePlan);
        m_sheet->show();
        settle();
        return *m_sheet;
    }

    static QString boxTitle(QWidget *sheet, const QString &name) { return child<InfoBox>(sheet, name)->title(); }
    static QString boxMessage(QWidget *sheet, const QString &name) { return child<InfoBox>(sheet, name)->message(); }
    static QString metricValue(QWidget *sheet, const QString &name) { return child<MetricCard>(sheet, name)->value(); }

    static const IconTheme &blackMono() { return IconTheme::samples().at(1); }

    std::unique_ptr<ThemeApplicationConfirmView> m_sheet;
};

TEST_F(ThemeApplicationConfirmViewTest, PlanWithNothingApplicableCannotBeConfirmedButCanBeCancelled)
{
    // The lists go in as applicable, permission, protected. Their sizes 0, 1 and 2 all differ, so
    // a swapped group would show up in the metrics and box titles.
    const ThemeApplicationPlan plan(blackMono(), {}, named({u"Slack"_s}, CompatibilityStatus::needsPermission),
                                    named({u"Pages"_s, u"Numbers"_s}, CompatibilityStatus::systemProtected));
    // Without a pending plan on the state, the cancel step below would have nothing to clear and
    // the sheet would get no signal to close.
    state().setPendingThemePlan(plan);
    ThemeApplicationConfirmView &sheet = sheetFor(plan);

    EXPECT_EQ(sheet.width(), 560);
    EXPECT_EQ(child<ElidedLabel>(&sheet, u"sheetTitle"_s)->text(), u"应用 Black Mono"_s);
    EXPECT_EQ(metricValue(&sheet, u"applicableMetric"_s), u"0"_s);
    EXPECT_EQ(metricValue(&sheet, u"permissionMetric"_s), u"1"_s);
    EXPECT_EQ(metricValue(&sheet, u"protectedMetric"_s), u"2"_s);
    EXPECT_EQ(boxTitle(&sheet, u"applicableBox"_s), u"将替换 0 个应用"_s);
    EXPECT_EQ(boxMessage(&sheet, u"applicableBox"_s), u"无"_s);
    EXPECT_EQ(boxTitle(&sheet, u"permissionBox"_s), u"1 个应用可能需要权限"_s);
    EXPECT_EQ(boxMessage(&sheet, u"permissionBox"_s), u"Slack"_s);
    EXPECT_EQ(boxTitle(&sheet, u"protectedBox"_s), u"2 个系统保护应用会跳过"_s);
    EXPECT_EQ(boxMessage(&sheet, u"protectedBox"_s), u"Pages、Numbers"_s);

    // With zero applicable applications this click must change nothing: the plan stays pending, no
    // message or log entry appears and the sheet stays open.
    click(&sheet, u"confirmApplyButton"_s);
    EXPECT_TRUE(state().pendingThemePlan());
    EXPECT_TRUE(state().operationLog().isEmpty());
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_TRUE(sheet.isVisible());

    click(&sheet, u"cancelButton"_s);
    EXPECT_FALSE(state().pendingThemePlan());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(state().operationLog().isEmpty());
}

TEST_F(ThemeApplicationConfirmViewTest, OnlyTheGroupsThatHoldApplicationsAreDescribed)
{
    const ThemeApplicationPlan plan(blackMono(), named(letters(7)), {}, {});
    ThemeApplicationConfirmView &sheet = sheetFor(plan);
    EXPECT_EQ(boxTitle(&sheet, u"applicableBox"_s), u"将替换 7 个应用"_s);
    EXPECT_EQ(boxMessage(&sheet, u"applicableBox"_s), u"A、B、C、D、E、F 等 7 个应用"_s);
    // Absence is the expected result, so findChild is asked directly and may return null. The
    // applicable box differs: the test above finds it even for 0 applications.
    EXPECT_FALSE(sheet.findChild<InfoBox *>(u"permissionBox"_s));
    EXPECT_FALSE(sheet.findChild<InfoBox *>(u"protectedBox"_s));
    EXPECT_TRUE(child<QAbstractButton>(&sheet, u"confirmApplyButton"_s)->isEnabled());
}

TEST_F(ThemeApplicationConfirmViewTest, ConfirmingAppliesTheThemeToEveryApplicableBundle)
{
    const QStringList paths{app(u"Applications/Chrome.app"_s, chrome), app(u"Applications/Slack.app"_s, slack),
                            app(u"Applications/Spotify.app"_s, spotify)};
    // The bundles must exist before the scan, and the scan must run before the plan is prepared,
    // because the plan draws on the applications the state knows.
    scan();
    state().prepareThemeApplication(blackMono());
    ASSERT_TRUE(state().pendingThemePlan());
    ThemeApplicationConfirmView &sheet = sheetFor(*state().pendingThemePlan());

    click(&sheet, u"confirmApplyButton"_s);

    // On macOS a folder's custom icon lives in a file inside it named "Icon" plus a carriage
    // return, so that file shows the bundle was changed.
    for (const QString &path : paths)
        EXPECT_TRUE(QFileInfo::exists(path + u"/Icon\r"_s)) << path.toStdString();
    ASSERT_TRUE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(state().pendingThemePlan());
    EXPECT_FALSE(sheet.isVisible());
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::success, *state().successMessage());
    for (const QString &identifier : {chrome, slack, spotify})
        EXPECT_EQ(listed(identifier)->appliedThemeName, u"Black Mono"_s) << identifier.toStdString();
}

// Applying is all or nothing. Chrome and Spotify could be changed, yet Slack's failure must leave
// all three without a custom icon.
TEST_F(ThemeApplicationConfirmViewTest, OneFailingBundleRollsBackEveryChangedOne)
{
    const QString chromePath = app(u"Applications/Chrome.app"_s, chrome);
    const QString slackPath = app(u"Applications/Slack.app"_s, slack);
    const QString spotifyPath = app(u"Applications/Spotify.app"_s, spotify);
    scan();
    // Prepared while Slack is still writable, so the failure arises during the apply and not in
    // the plan.
    state().prepareThemeApplication(blackMono());
    ASSERT_TRUE(state().pendingThemePlan());
    ThemeApplicationConfirmView &sheet = sheetFor(*state().pendingThemePlan());
    // Slack cannot be changed any more by the time the user confirms.
    makeReadOnly(slackPath);

    click(&sheet, u"confirmApplyButton"_s);

    for (const QString &path : {chromePath, slackPath, spotifyPath})
        EXPECT_FALSE(hasCustomIcon(path)) << path.toStdString();
    ASSERT_TRUE(state().lastErrorMessage());
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(sheet.isVisible());
    expectNewestLog(state(), OperationLogAction::applyTheme, OperationLogResult::failure, *state().lastErrorMessage());
    // The saved records must be undone together with the icons, or the store would list
    // replacements that no bundle carries.
    EXPECT_TRUE(store().loadReplacements().isEmpty());
}

TEST_F(ThemeApplicationConfirmViewTest, EveryControlAndTextReachesScreenReadersAndThePictureIsDrawn)
{
    app(u"Applications/Chrome.app"_s, chrome);
    app(u"Applications/Spotify.app"_s, spotify);
    // Slack is made read-only before the scan and Pages sits under the system folder, so the sheet
    // gets a mix of applications to describe.
    makeReadOnly(app(u"Applications/Slack.app"_s, slack));
    app(u"System/Applications/Pages.app"_s, u"com.apple.iWork.Pages"_s);
    scan();
    state().prepareThemeApplication(blackMono());
    ASSERT_TRUE(state().pendingThemePlan());
    ThemeApplicationConfirmView &sheet = sheetFor(*state().pendingThemePlan());
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // items that lack a name.
    EXPECT_EQ(namelessAccessibleItems(&sheet), QStringList());
    EXPECT_TRUE(savePicture(sheet.grab().toImage(), u"theme-application-confirm-sheet"_s));
}

} // namespace

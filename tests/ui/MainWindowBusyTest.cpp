#include "ApplicationLoop.h"
#include "WindowFixture.h"

#include "ui/kit/ThemeCard.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListView.h"
#include "ui/main/AppRowsView.h"
#include "ui/main/SidebarView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString glassMinimal = u"glass-minimal"_s;
const QString blackMono = u"black-mono"_s;

class MainWindowBusyTest : public WindowFixture
{
protected:
    ThemeCard *card(const QString &themeID)
    {
        for (ThemeCard *card : window().findChildren<ThemeCard *>(u"themeCard"_s)) {
            if (card->theme().id == themeID)
                return card;
        }
        ADD_FAILURE() << "no card for " << themeID.toStdString();
        return nullptr;
    }

    // As assistive technology presses a button: through its accessible interface.
    static void pressAccessibly(QAbstractButton *button)
    {
        ASSERT_TRUE(button);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Opens the confirmation sheet of a theme from its card in the themes section.
    QDialog *openApplySheet(const QString &themeID)
    {
        state().setSelectedSection(SidebarSection::themes);
        settle();
        click(card(themeID)->findChild<QAbstractButton *>(u"applyButton"_s));
        return presented();
    }

    // Calls `action` once, at the first step a run reports done.
    void atFirstStepDone(std::function<void()> action)
    {
        auto pending = std::make_shared<std::function<void()>>(std::move(action));
        QObject::connect(&state(), &AppState::operationProgress, &state(), [pending](const QString &, int done, int) {
            if (done >= 1 && *pending)
                std::exchange(*pending, {})();
        });
    }

    // What the widget looks like on screen: its part of its window's picture.
    static QImage shown(QWidget *widget)
    {
        QWidget *window = widget->window();
        return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
    }
};

// Assistive technology presses through posted events and a short timer, which
// run while a theme run waits on its workers; the window and the state both
// refuse them until the run is over.
TEST_F(MainWindowBusyTest, PressesOfASecondThemeDuringARunChangeNothing)
{
    const QStringList paths = themedApps(glassMinimal, 12);
    showWindow();
    state().setSelectedSection(SidebarSection::themes);
    settle();

    click(card(glassMinimal)->findChild<QAbstractButton *>(u"applyButton"_s));
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet);
    auto *confirm = sheet->findChild<QAbstractButton *>(u"confirmApplyButton"_s);
    ASSERT_TRUE(confirm);
    auto *secondTheme = card(blackMono)->findChild<QAbstractButton *>(u"applyButton"_s);
    bool pressed = false;
    bool disabledDuringRun = false;
    QObject::connect(&state(), &AppState::operationProgress, &state(), [&](const QString &, int done, int) {
        if (done != 1 || pressed)
            return;
        pressed = true;
        disabledDuringRun = !secondTheme->isEnabled() && !confirm->isEnabled();
        pressAccessibly(secondTheme);
        pressAccessibly(confirm);
        // Long enough for the presses' own timers to fire inside the run.
        QTest::qWait(250);
    });

    click(confirm);
    settle();

    ASSERT_TRUE(pressed);
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_EQ(state().successMessage(), u"已应用 Glass Minimal：成功 12 个，失败 0 个。Dock 和 Finder 已刷新。"_s);
    EXPECT_FALSE(state().pendingThemePlan());
    const QMap<QString, IconReplacement> records = store().loadReplacements();
    EXPECT_EQ(records.size(), 12);
    for (const IconReplacement &record : records)
        EXPECT_EQ(record.themeID, glassMinimal);
    for (const QString &path : paths)
        EXPECT_TRUE(hasCustomIcon(path));
    const auto themeEntries = std::count_if(state().operationLog().cbegin(), state().operationLog().cend(),
                                            [](const OperationLogEntry &entry) {
                                                return entry.action == OperationLogAction::applyTheme;
                                            });
    EXPECT_EQ(themeEntries, 1);
    // Once the run is over, the window takes presses again.
    EXPECT_TRUE(secondTheme->isEnabled());
}

} // namespace

namespace {

// The parts paint themselves; while a run is in flight each must look as
// unavailable as it is, and look as before once the run is over.
TEST_F(MainWindowBusyTest, DuringARunTheScreensAndTheSheetLookDisabledAndComeBackAfter)
{
    themedApps(glassMinimal, 12);
    showWindow();
    QDialog *sheet = openApplySheet(glassMinimal);
    ASSERT_TRUE(sheet);
    auto *confirm = sheet->findChild<QAbstractButton *>(u"confirmApplyButton"_s);
    ASSERT_TRUE(confirm);
    struct Part
    {
        const char *what;
        QWidget *widget;
        bool staysAfterTheRun;
        QImage idle = {};
        QImage busy = {};
    };
    QList<Part> parts = {
        {"a theme card's 应用主题", card(glassMinimal)->findChild<QAbstractButton *>(u"applyButton"_s), true},
        {"the sidebar row of the shown section", window().sidebar()->row(SidebarSection::themes), true},
        {"a sidebar row of another section", window().sidebar()->row(SidebarSection::library), true},
        {"the sheet's confirm button", confirm, false},
    };
    for (Part &part : parts) {
        ASSERT_TRUE(part.widget) << part.what;
        part.idle = shown(part.widget);
    }
    atFirstStepDone([&parts] {
        for (Part &part : parts)
            part.busy = shown(part.widget);
    });

    click(confirm);
    settle();

    EXPECT_EQ(store().loadReplacements().size(), 12);
    for (const Part &part : parts) {
        SCOPED_TRACE(part.what);
        ASSERT_FALSE(part.busy.isNull());
        EXPECT_NE(part.busy, part.idle);
        if (part.staysAfterTheRun) {
            EXPECT_EQ(shown(part.widget), part.idle);
        }
    }
}

struct CloseRequest
{
    const char *label;
    // Sent through the window system, as a desktop sends it, while the sheet is up.
    std::function<void(QWindow *window, QWindow *sheet)> send;
};

void PrintTo(const CloseRequest &request, std::ostream *out)
{
    *out << request.label;
}

class MainWindowCloseTest : public MainWindowBusyTest, public ::testing::WithParamInterface<CloseRequest>
{
};

// A close asked for during a run is done once the run has ended and its
// records are written, without waiting on the result's alert.
TEST_P(MainWindowCloseTest, AskedDuringARunItClosesAndQuitsOnceTheRunIsRecorded)
{
    const QStringList paths = themedApps(glassMinimal, 12);
    showWindow();
    QDialog *sheet = openApplySheet(glassMinimal);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    auto *confirm = sheet->findChild<QAbstractButton *>(u"confirmApplyButton"_s);
    ASSERT_TRUE(confirm);
    qsizetype recordsWhenAsked = -1;
    atFirstStepDone([&] {
        recordsWhenAsked = store().loadReplacements().size();
        GetParam().send(window().windowHandle(), sheet->windowHandle());
    });

    const int exitCode = insideApplicationLoop([confirm] { QTest::mouseClick(confirm, Qt::LeftButton); });

    EXPECT_EQ(exitCode, 0) << "the application's loop did not end";
    EXPECT_EQ(recordsWhenAsked, 0);
    const QMap<QString, IconReplacement> records = store().loadReplacements();
    EXPECT_EQ(records.size(), 12);
    for (const QString &path : paths)
        EXPECT_TRUE(hasCustomIcon(path));
    ASSERT_FALSE(state().operationLog().isEmpty());
    EXPECT_EQ(state().operationLog().first().action, OperationLogAction::applyTheme);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MainWindowCloseTest,
    ::testing::Values(CloseRequest{"windowManagerClose",
                                   [](QWindow *window, QWindow *) { QWindowSystemInterface::handleCloseEvent(window); }},
                      CloseRequest{"quitKeyInTheSheet",
                                   [](QWindow *, QWindow *sheet) {
                                       for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                                           QWindowSystemInterface::handleKeyEvent(sheet, type, Qt::Key_Q,
                                                                                  Qt::ControlModifier);
                                   }}),
    [](const ::testing::TestParamInfo<CloseRequest> &info) { return std::string(info.param.label); });

class MainWindowFocusTest;

struct FocusedOperation
{
    const char *label;
    // Runs one operation, and answers what it presents, while the list has the focus.
    std::function<void(MainWindowFocusTest &test)> run;
};

void PrintTo(const FocusedOperation &operation, std::ostream *out)
{
    *out << operation.label;
}

class MainWindowFocusTest : public MainWindowBusyTest, public ::testing::WithParamInterface<FocusedOperation>
{
public:
    using MainWindowBusyTest::answer;
    using MainWindowBusyTest::panels;
    using MainWindowBusyTest::png;
    using MainWindowBusyTest::state;
};

TEST_P(MainWindowFocusTest, TheListHasTheFocusAgainAfterAnOperation)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::red);
    app(u"Applications/Beta.app"_s, u"com.example.beta"_s, Qt::green);
    showWindow();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    AppRowsView *rows = find<AppListView>(u"appList"_s)->listView();
    rows->setFocus(Qt::TabFocusReason);
    rows->setCurrentIndex(rows->model()->index(0, 0));
    settle();
    ASSERT_TRUE(rows->hasFocus());

    GetParam().run(*this);
    settle();
    // As the desktop does once the last dialog has gone.
    QApplication::setActiveWindow(&window());
    settle();

    EXPECT_EQ(QApplication::focusWidget(), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MainWindowFocusTest,
    ::testing::Values(FocusedOperation{"returnOnARowReplacesItsIcon",
                                       [](MainWindowFocusTest &test) {
                                           test.panels.answer(test.png(u"chosen.png"_s, Qt::blue, 256));
                                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                           test.answer(u"confirmReplacementButton"_s);
                                           ASSERT_TRUE(test.state().successMessage());
                                           test.answer(u"acknowledgeButton"_s);
                                       }},
                      FocusedOperation{"backupExportCancelledAtItsPanel",
                                       [](MainWindowFocusTest &test) {
                                           test.panels.cancelNext();
                                           test.state().exportConfigurationBackup();
                                           EXPECT_EQ(test.panels.requests().size(), 1);
                                       }}),
    [](const ::testing::TestParamInfo<FocusedOperation> &info) { return std::string(info.param.label); });

} // namespace

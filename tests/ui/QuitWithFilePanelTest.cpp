/*
 * Checks that quitting, or closing the window, while a file panel is open cancels the panel and
 * ends the program without leaving a trace of the operation. Each test pairs one operation that
 * opens a panel with one way of asking to quit. A timer waits for the panel, sends the request
 * through the window system and, should the panel survive, makes a choice in it so that the
 * operation would go on. Afterwards the log, the pending state, the library and the save folder
 * must show nothing new.
 */
#include "ApplicationLoop.h"

#include "state/StateFixture.h"
#include "ui/FileDialogPanels.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Declared ahead because the two need each other: the operations take the fixture, and the fixture
// is parameterised by the operations.
class QuitWithFilePanelTest;

struct PanelOperation
{
    const char *label;
    // Makes what the operation needs; returns what the user would choose in its panel.
    std::function<QString(QuitWithFilePanelTest &)> prepare;
    // Starts the operation, which opens its panel.
    std::function<void(QuitWithFilePanelTest &)> start;
};

struct QuitRequest
{
    const char *label;
    // Sent through the window system while the panel is up.
    std::function<void(QWindow *window, QWindow *panel)> send;
};

// GoogleTest finds this by the argument's type and prints the label in its messages; without it,
// the parameter would appear as raw bytes.
void PrintTo(const PanelOperation &operation, std::ostream *out)
{
    *out << operation.label;
}

void PrintTo(const QuitRequest &request, std::ostream *out)
{
    *out << request.label;
}

// The real window over the program's own file panels, which open on it.
class QuitWithFilePanelTest : public StateFixture,
                              public ::testing::WithParamInterface<std::tuple<PanelOperation, QuitRequest>>
{
public:
    QuitWithFilePanelTest()
        : m_state(std::make_unique<AppState>(services(), m_panels))
        , m_window(std::make_unique<MainWindow>(m_state.get()))
    {
        // The panels can be given their parent only now: the state needs them at its construction,
        // and the window needs the state.
        m_panels.setParentWindow(m_window.get());
        m_window->resize(MainWindow::minimumWindowWidth, MainWindow::minimumWindowHeight);
    }

    ~QuitWithFilePanelTest() override
    {
        // The window goes first, because it holds a pointer to the state. Objects it left for
        // later deletion are then cleared while the state still exists, and a running scan is
        // allowed to finish before the state goes too.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(waitUntilScanFinished(*m_state));
    }

    using StateFixture::png;
    using StateFixture::store;
    using StateFixture::temp;
    using StateFixture::themePackage;

    AppState &appState() { return *m_state; }
    MainWindow &window() { return *m_window; }

    // Where a save panel's choice goes: nothing may appear there.
    QString saved(const QString &name) const { return temp.makeFolder(u"chosen"_s) + u'/' + name; }
    // Lists files and folders alike, since an export may write either. A folder that was never
    // made gives an empty list.
    QStringList savedFiles() const
    {
        return QDir(temp.filePath(u"chosen"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

private:
    // The order of declaration is the order of need: the state is built on the panels and the
    // window on the state.
    FileDialogPanels m_panels;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<MainWindow> m_window;
};

// Nothing has been written while an operation's panel is up: a quit or a close
// then cancels the panel, and the operation ends with it.
TEST_P(QuitWithFilePanelTest, AQuitWithThePanelOpenCancelsItAndQuitsAtOnce)
{
    const auto &[operation, request] = GetParam();
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    // Runs before the library is read below, because preparing an icon export puts an item into
    // the library that must count as already there.
    const QString choice = operation.prepare(*this);
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    ASSERT_TRUE(waitUntilScanFinished(appState()));
    const QList<IconLibraryItem> library = store().loadLibraryItems();

    QObject script; // the timers of the script go with it
    // Guarded, because the quit may destroy the panel before the delayed choice below looks at it.
    QPointer<QFileDialog> panel;
    bool asked = false;
    QTimer panelWatch;
    panelWatch.setInterval(10);
    // Polls every 10 ms until a file dialog is the active modal widget and is really on screen;
    // only then is there a window for the request to reach.
    QObject::connect(&panelWatch, &QTimer::timeout, &script, [&] {
        panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!panel || !panel->windowHandle() || !panel->windowHandle()->isExposed())
            return;
        // Stopped before the request is sent, as sending handles events at once and a further tick
        // could send it twice.
        panelWatch.stop();
        asked = true;
        request.send(window().windowHandle(), panel->windowHandle());
        // Had the panel stayed, the user would go on and choose.
        QTimer::singleShot(50, &script, [&] {
            if (panel && panel->isVisible()) {
                // The name field is found by the object name that Qt's own file dialog gives it.
                auto *name = panel->findChild<QLineEdit *>(u"fileNameEdit"_s);
                ASSERT_TRUE(name);
                name->setText(choice);
                // As its open or save button does.
                static_cast<QDialog *>(panel.data())->accept();
            }
        });
    });
    panelWatch.start();

    const int exitCode = insideApplicationLoop([&] { operation.start(*this); });

    // Without this check, an operation that never opened its panel would pass everything below.
    EXPECT_TRUE(asked) << "no panel was shown";
    EXPECT_EQ(exitCode, 0) << "the application's loop did not end";
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(appState().operationLog().isEmpty());
    EXPECT_FALSE(appState().pendingIconReplacement());
    EXPECT_FALSE(appState().pendingThemeImport());
    EXPECT_EQ(store().loadLibraryItems(), library);
    EXPECT_EQ(savedFiles(), QStringList());
}

// Every prepared choice is one the operation could use, so a panel that wrongly stayed open would
// lead to a log entry, a pending item, a library change or a saved file.
const PanelOperation panelOperations[] = {
    {"libraryImport", [](QuitWithFilePanelTest &t) { return t.png(u"picked.png"_s, Qt::blue); },
     [](QuitWithFilePanelTest &t) { t.appState().importLibraryIcons(); }},
    {"libraryIconExport",
     [](QuitWithFilePanelTest &t) {
         // The export needs an item to work on, so one is stored first; the start function takes
         // it as the library's first.
         t.store().importLibraryIcon(t.png(u"stored.png"_s, Qt::green));
         return t.saved(u"icon.png"_s);
     },
     [](QuitWithFilePanelTest &t) { t.appState().exportLibraryIcon(t.store().loadLibraryItems().value(0)); }},
    {"backupExport", [](QuitWithFilePanelTest &t) { return t.saved(u"Backup.sorvellabackup"_s); },
     [](QuitWithFilePanelTest &t) { t.appState().exportConfigurationBackup(); }},
    {"backupImport", [](QuitWithFilePanelTest &t) { return t.temp.makeFolder(u"Old.sorvellabackup"_s); },
     [](QuitWithFilePanelTest &t) { t.appState().importConfigurationBackup(); }},
    {"themeImport",
     [](QuitWithFilePanelTest &t) {
         return t.themePackage(u"Mine.icontheme"_s, u"mine"_s, u"Mine"_s, {{u"com.example.alpha"_s, u"Alpha"_s}});
     },
     [](QuitWithFilePanelTest &t) { t.appState().importThemePackage(); }},
    {"themeExport", [](QuitWithFilePanelTest &t) { return t.saved(u"theme.icontheme"_s); },
     [](QuitWithFilePanelTest &t) { t.appState().exportTheme(IconTheme::samples().first()); }},
    {"examplePackageExport", [](QuitWithFilePanelTest &t) { return t.saved(u"example.icontheme"_s); },
     [](QuitWithFilePanelTest &t) { t.appState().exportExampleThemePackage(); }},
    {"replacementIcon", [](QuitWithFilePanelTest &t) { return t.png(u"picked.png"_s, Qt::blue); },
     [](QuitWithFilePanelTest &t) { t.appState().chooseReplacementIcon(t.appState().apps().value(0)); }},
};

// Each request is queued as the desktop's arrive, then handed out at once.
const QuitRequest quitRequests[] = {
    {"quitKeyInThePanel",
     [](QWindow *, QWindow *panel) {
         // A press and its release are sent, as a real keyboard would. They go to the panel's
         // window, which has the keyboard while it is open.
         for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
             QWindowSystemInterface::handleKeyEvent(panel, type, Qt::Key_Q, Qt::ControlModifier);
         QWindowSystemInterface::flushWindowSystemEvents();
     }},
    {"windowManagerClose",
     [](QWindow *window, QWindow *) {
         // The close goes to the main window although the modal panel lies over it, as when the
         // desktop closes the program's window.
         QWindowSystemInterface::handleCloseEvent(window);
         QWindowSystemInterface::flushWindowSystemEvents();
     }},
};

// Eight operations with two requests each make sixteen tests.
INSTANTIATE_TEST_SUITE_P(Panels, QuitWithFilePanelTest,
                         ::testing::Combine(::testing::ValuesIn(panelOperations), ::testing::ValuesIn(quitRequests)),
                         [](const auto &info) {
                             // Joins both labels into a name such as
                             // backupExport_windowManagerClose. Names must be unique and may hold
                             // only letters, digits and underscores, which the labels have to
                             // respect.
                             return std::string(std::get<0>(info.param).label) + "_"
                                    + std::get<1>(info.param).label;
                         });

} // namespace

#include "ui/main/CloseRequests.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

namespace sorvella {

namespace {

// The desktop's quit key. Where the platform names none (Qt's platforms
// without a desktop theme follow the Windows scheme), Ctrl+Q, as this desktop.
bool isQuitKey(const QKeyEvent &event)
{
    if (!QKeySequence::keyBindings(QKeySequence::Quit).isEmpty())
        return event.matches(QKeySequence::Quit);
    return event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Q);
}

} // namespace

// Sees the window system's events before Qt hands them out; only one such
// handler exists in a process.
class CloseRequests::WindowSystemHandler final : public QWindowSystemEventHandler
{
public:
    WindowSystemHandler(QWidget *window, std::function<bool()> isHeld)
        : m_window(window)
        , m_isHeld(std::move(isHeld))
    {
        if (!QWindowSystemInterfacePrivate::eventHandler)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }

    ~WindowSystemHandler() override
    {
        if (QWindowSystemInterfacePrivate::eventHandler == this)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Close && m_isHeld()) {
            const auto *close = static_cast<QWindowSystemInterfacePrivate::CloseEvent *>(event);
            if (close->window && close->window == m_window->windowHandle()) {
                m_window->close();
                // The window system learns whether the window closed from the window itself.
                event->eventAccepted = m_window->isHidden();
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QWidget *m_window;
    std::function<bool()> m_isHeld;
};

CloseRequests::CloseRequests(QWidget *window, std::function<bool()> isHeld)
    : QObject(window)
    , m_window(window)
    , m_handler(std::make_unique<WindowSystemHandler>(window, std::move(isHeld)))
{
    QCoreApplication::instance()->installEventFilter(this);
}

CloseRequests::~CloseRequests() = default;

bool CloseRequests::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isQuitKey(*static_cast<QKeyEvent *>(event))) {
        m_window->close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorvella

#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace sorvella {

// Brings every request to close a window to that window's close(), where it
// decides, also the requests Qt would drop: the window system's close while
// the window is held (Qt drops it while a sheet or a file panel is up, and an
// operation's sheet stays up for the whole run), and the desktop's quit key
// (Ctrl+Q here) pressed in any of the program's windows, a sheet, an alert or
// a file panel included.
class CloseRequests final : public QObject
{
    Q_OBJECT

public:
    CloseRequests(QWidget *window, std::function<bool()> isHeld);
    ~CloseRequests() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class WindowSystemHandler;

    QWidget *m_window;
    std::unique_ptr<WindowSystemHandler> m_handler;
};

} // namespace sorvella

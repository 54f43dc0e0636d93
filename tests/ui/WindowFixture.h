#pragma once

#include "state/StateFixture.h"
#include "ui/main/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include <memory>

namespace sorvella::testing {

// The real window over the state fixture's temporary folders.
class WindowFixture : public StateFixture
{
protected:
    ~WindowFixture() override
    {
        // Dialogs first, then the window, then (in the base) the state they read.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainWindow &window()
    {
        if (!m_window) {
            m_window = std::make_unique<MainWindow>(&state());
            m_window->resize(MainWindow::minimumWindowWidth, MainWindow::minimumWindowHeight);
        }
        return *m_window;
    }

    // Shows the window and lets its launch scan finish.
    void showWindow()
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        ASSERT_TRUE(waitUntilScanFinished(state()));
        settle();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The dialog the window presents now, or null.
    static QDialog *presented()
    {
        settle();
        return qobject_cast<QDialog *>(QApplication::activeModalWidget());
    }

    template <typename T = QWidget>
    T *find(const QString &objectName) const
    {
        return m_window ? m_window->findChild<T *>(objectName) : nullptr;
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Clicks a button of the presented dialog by its object name.
    static void answer(const QString &buttonName)
    {
        QDialog *dialog = presented();
        ASSERT_TRUE(dialog) << "nothing presented";
        click(dialog->findChild<QAbstractButton *>(buttonName));
    }

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace sorvella::testing

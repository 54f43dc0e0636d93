#pragma once

#include "services/ThemePackageFixtures.h"
#include "services/ThemePackageStore.h"
#include "state/StateFixture.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QTest>
#include <QThreadPool>

#include <functional>

namespace sorvella::testing {

// Runs the event loop until the condition holds; false after the timeout.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThreadPool::globalInstance()->waitForDone(5);
    }
    return true;
}

// Lets queued refreshes, shows and deletions run.
inline void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every read started so far has ended and its result has been delivered (or dropped).
inline void finishReads()
{
    QThreadPool::globalInstance()->waitForDone();
    settle();
}

template <typename Widget = QAbstractButton>
Widget *child(const QObject *parent, const QString &objectName)
{
    Widget *found = parent->findChild<Widget *>(objectName);
    EXPECT_TRUE(found) << objectName.toStdString();
    return found;
}

inline void click(const QObject *parent, const QString &buttonName)
{
    auto *button = child<QAbstractButton>(parent, buttonName);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// The theme screens over a real state: applications in the fixture's
// folders, packages installed through the package store, panels scripted.
class ThemeScreenFixture : public StateFixture
{
protected:
    static inline const QString chrome = QStringLiteral("com.google.Chrome");
    static inline const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");
    static inline const QString spotify = QStringLiteral("com.spotify.client");

    ThemePackageStore packageStore() const { return ThemePackageStore(supportDirectory, resourcesDirectory); }

    // Installs a package with one solid PNG per identifier and reloads the themes.
    IconTheme installPackage(const QString &id, const QString &name, const QStringList &identifiers,
                             const QColor &colour)
    {
        const QString folder = writePackage(temp.filePath(QStringLiteral("packages/") + id + QStringLiteral(".icontheme")),
                                            id, name, identifiers, colour);
        const IconTheme installed = packageStore().importThemePackage(folder);
        state().loadThemes();
        return installed;
    }

    // Stands in for the window's presenter: closes the sheet once the pending value is cleared.
    template <typename Pending>
    void closeWhenCleared(QDialog &sheet, void (AppState::*changed)(), Pending (AppState::*pending)() const)
    {
        QObject::connect(&state(), changed, &sheet, [this, &sheet, pending] {
            if (!(state().*pending)())
                sheet.close();
        });
    }

    std::optional<IconTheme> listedTheme(const QString &id)
    {
        for (const IconTheme &theme : state().themes()) {
            if (theme.id == id)
                return theme;
        }
        return std::nullopt;
    }
};

} // namespace sorvella::testing

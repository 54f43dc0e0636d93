#pragma once

#include "state/StateFixture.h"

#include <QApplication>
#include <QWidget>

namespace sorvella::testing {

// A scanned state over a small Applications folder: two writable
// applications, one the user cannot write and one under the system folder.
class AppListFixture : public StateFixture
{
protected:
    void SetUp() override
    {
        alphaPath = app(QStringLiteral("Applications/Alpha.app"), QStringLiteral("com.example.alpha"), Qt::red);
        betaPath = app(QStringLiteral("Applications/Beta.app"), QStringLiteral("com.example.beta"), Qt::green);
        lockedPath = app(QStringLiteral("Applications/Locked.app"), QStringLiteral("com.example.locked"), Qt::blue);
        makeReadOnly(lockedPath);
        systemPath =
            app(QStringLiteral("System/Applications/System.app"), QStringLiteral("com.example.system"), Qt::gray);
        scan();
    }

    AppIconRecord record(const QString &bundleIdentifier) const
    {
        const std::optional<AppIconRecord> found = listed(bundleIdentifier);
        EXPECT_TRUE(found) << bundleIdentifier.toStdString();
        return found.value_or(AppIconRecord());
    }

    // An application whose name, identifier and version look like markup; rescans.
    AppIconRecord markupApp()
    {
        BundleSpec spec;
        spec.location = QStringLiteral("Applications/Markup.app");
        spec.bundleIdentifier = QStringLiteral("a.<i>b</i>");
        spec.name = QStringLiteral("<b>x</b>");
        spec.shortVersion = QStringLiteral("<u>2</u>");
        bundles.makeBundle(spec);
        scan();
        return record(*spec.bundleIdentifier);
    }

    // Shows the screen at a size, as a window would, so clicks and pictures work.
    static void showAt(QWidget &widget, int width, int height)
    {
        widget.resize(width, height);
        widget.show();
        QApplication::processEvents();
    }

    template <typename T>
    static T *child(const QWidget &parent, const QString &name)
    {
        T *found = parent.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QString alphaPath;
    QString betaPath;
    QString lockedPath;
    QString systemPath;
};

} // namespace sorvella::testing

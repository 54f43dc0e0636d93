#pragma once

#include <QList>
#include <QString>

namespace sorvella::demo {

// One sample application of the demo home.
struct DemoApp
{
    QString location; // relative to the Applications folder, e.g. "Developer/Xcode.app"
    QString bundleIdentifier;
    QString name;
    QString version;
    QString localizedName;     // empty: not localized
    QString localizationFolder; // "zh_CN" or "zh-Hans"
    QString developmentRegion; // empty: English
    bool readOnly = false;
};

// The samples: the applications the built-in themes cover, a few in nested
// folders, some with Chinese names, one that may not be written.
QList<DemoApp> demoApps();

// Writes the bundle under the Applications folder: Info.plist, a multi-size
// ICNS icon and the localized names. Returns false with a message on failure.
bool writeDemoBundle(const QString &applicationsFolder, const DemoApp &app, int index, QString *error);

} // namespace sorvella::demo

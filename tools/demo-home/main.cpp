// Builds a throwaway home folder holding sample application bundles, so the
// program can be tried without touching the user's own applications or data:
// make-demo-home <folder>. The folder is rebuilt from scratch at each run.

#include "DemoBundles.h"

#include "model/IconTheme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

const QString markerName = u".sorvella-demo-home"_s;

void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

void complain(const QString &text)
{
    std::fprintf(stderr, "make-demo-home: %s\n", text.toLocal8Bit().constData());
}

// Only a folder this program made is ever deleted.
bool removeOldDemoHome(const QString &home)
{
    if (!QFileInfo::exists(home))
        return true;
    if (!QFileInfo::exists(home + u'/' + markerName)) {
        complain(home + u" exists and is not a demo home; not touching it"_s);
        return false;
    }
    // The read-only sample would stop the removal.
    QDirIterator folders(home, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    if (!QDir(home).removeRecursively()) {
        complain(u"could not remove the old demo home "_s + home);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-home <folder>\n");
        return 2;
    }
    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!removeOldDemoHome(home))
        return 1;

    const QString applications = home + u"/Applications"_s;
    if (!QDir().mkpath(applications) || !QDir().mkpath(home + u"/.local/share"_s)) {
        complain(u"could not create "_s + applications);
        return 1;
    }
    QFile marker(home + u'/' + markerName);
    if (!marker.open(QIODevice::WriteOnly)) {
        complain(u"could not write "_s + marker.fileName());
        return 1;
    }
    marker.close();

    const QList<demo::DemoApp> apps = demo::demoApps();
    int themed = 0;
    QString readOnlyName;
    for (int index = 0; index < apps.size(); ++index) {
        const demo::DemoApp &app = apps[index];
        QString error;
        if (!demo::writeDemoBundle(applications, app, index, &error)) {
            complain(error);
            return 1;
        }
        themed += IconTheme::popularBundleIDs().contains(app.bundleIdentifier) ? 1 : 0;
        if (app.readOnly)
            readOnlyName = app.name;
    }

    say(QString::number(apps.size()) + u" sample applications in "_s + applications + u" ("_s
        + QString::number(themed) + u" of them covered by the built-in themes)."_s);
    // The scanner calls a bundle the user may not write "needs permission" only under
    // /Applications; in the home folder it is "unknown", and root may write anywhere.
    if (::geteuid() == 0) {
        say(readOnlyName + u" is read-only, but you run as root, who may write it: it is listed as 可替换."_s);
    } else {
        say(readOnlyName + u" is read-only: it is listed as 未知, since only bundles under /Applications"_s
            + u" count as 需权限, and replacing its icon fails."_s);
    }
    return 0;
}

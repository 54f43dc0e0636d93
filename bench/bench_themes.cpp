// Theme icons and packages: drawing the 39 icons of a built-in theme, exporting
// it as a package, and listing 50 installed packages of 200 entries each.

#include "BenchHarness.h"

#include "model/IconTheme.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemePackageStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Builds one record per popular bundle identifier without scanning a disk. Only the identifier,
// name and id are filled, and the other fields keep their defaults, so both icons stay empty and
// the drawing has no scanned image to start from.
QList<AppIconRecord> popularApps()
{
    QStringList identifiers = IconTheme::popularBundleIDs().values();
    // Sorting fixes the order of the drawn icons, whatever order values() returns.
    std::sort(identifiers.begin(), identifiers.end());
    QList<AppIconRecord> apps;
    for (const QString &identifier : identifiers) {
        AppIconRecord app;
        app.bundleIdentifier = identifier;
        // The last dotted part serves as the name: com.example.Foo gives Foo and the id
        // com.example.Foo|/Applications/Foo.app.
        app.name = identifier.section(u'.', -1);
        app.id = identifier + u"|/Applications/"_s + app.name + u".app"_s;
        apps.append(app);
    }
    return apps;
}

// Replaces what the file held before. QFile creates no folders, so the parent must exist already.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Lays out package folders directly on disk, without an import. One 64-pixel PNG is encoded once
// and written for each entry, so 50 packages of 200 entries make 10,000 small icon files beside 50
// manifests.
void writeInstalledPackages(const QString &themesFolder, int packages, int entries)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    for (int p = 0; p < packages; ++p) {
        const QString root = themesFolder + u"/theme-%1.icontheme"_s.arg(p);
        // Creates the package folder along with its icons folder, which the manifest written last
        // relies on too.
        QDir().mkpath(root + u"/icons"_s);
        QJsonArray icons;
        for (int e = 0; e < entries; ++e) {
            // Package 3, entry 7 becomes com.vendor3.App7, so no identifier repeats across
            // packages.
            const QString identifier = u"com.vendor%1.App%2"_s.arg(p).arg(e);
            const QString file = u"icons/"_s + identifier + u".png"_s;
            writeFile(root + u'/' + file, png);
            icons.append(QJsonObject{{u"bundleIdentifier"_s, identifier}, {u"appName"_s, u"App %1"_s.arg(e)},
                                     {u"file"_s, file}});
        }
        // Names count down while ids count up: of 50 packages, theme-0 is called Theme 50 and
        // theme-49 Theme 1.
        const QJsonObject manifest{{u"formatVersion"_s, 1},     {u"id"_s, u"theme-%1"_s.arg(p)},
                                   {u"name"_s, u"Theme %1"_s.arg(packages - p)}, {u"subtitle"_s, QString()},
                                   {u"style"_s, u"colorRound"_s}, {u"requiresPro"_s, false},
                                   {u"icons"_s, icons}};
        writeFile(root + u"/manifest.json"_s, QJsonDocument(manifest).toJson());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QList<AppIconRecord> apps = popularApps();
    const ThemeIconRenderer renderer;
    for (const IconTheme &theme : IconTheme::samples()) {
        // Holds the bytes in a variable so that the pointer passed as label outlives the whole
        // measurement.
        const QByteArray label = (u"render 39 icons at 1024, "_s + theme.name).toUtf8();
        bench::measure(label.constData(), 3, [&] {
            for (const AppIconRecord &app : apps)
                renderer.renderIcon(app, theme);
        });
    }
    bench::measure("render 39 preview icons at 256, Color Round", 10, [&] {
        for (const AppIconRecord &app : apps)
            renderer.renderIcon(app, IconTheme::samples().at(2), 256);
    });

    QTemporaryDir scratch;
    // The support folder lies in the temporary folder, so the packages installed here vanish with
    // it.
    const ThemePackageStore store(scratch.path() + u"/support"_s, QString());
    bench::measure("write 39 rendered icons as PNG (render + encode + write)", 2, [&] {
        QDir().mkpath(scratch.path() + u"/png"_s);
        for (const AppIconRecord &app : apps)
            renderer.writePNG(renderer.renderIcon(app, IconTheme::samples().at(0)),
                              scratch.path() + u"/png/"_s + app.bundleIdentifier + u".png"_s);
    });
    bench::measure("export built-in theme Black Mono (39 drawn icons)", 2, [&] {
        store.exportTheme(IconTheme::samples().at(1), scratch.path() + u"/export/black-mono.icontheme"_s);
    });

    // Filled only now, before the listing, whose figure depends on these packages being there.
    writeInstalledPackages(store.installedThemesDirectory(), 50, 200);
    qsizetype listed = 0;
    bench::measure("list 50 installed packages of 200 entries each", 5, [&] {
        listed = store.loadInstalledThemes().size();
    });
    std::printf("listed %lld packages\n", static_cast<long long>(listed));

    // Fetched outside the timed runs, so the export figure does not include a listing.
    const QList<IconTheme> installed = store.loadInstalledThemes();
    bench::measure("export an installed package of 200 copied entries", 5, [&] {
        store.exportTheme(installed.first(), scratch.path() + u"/export/installed.icontheme"_s);
    });
    // Reads the package that the export just above left behind, so the two measurements cannot
    // change places.
    bench::measure("import a package of 200 entries over its installed copy", 5, [&] {
        store.importThemePackage(scratch.path() + u"/export/installed.icontheme"_s);
    });
    return 0;
}

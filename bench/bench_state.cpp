// Figures for the state's batch operations on a realistic support folder:
// applying a built-in theme to the 39 popular applications while 1,000 other
// records are saved, the same run with one refusing bundle and its rollback,
// re-applying all, and exporting a built-in theme. Each is printed beside its
// floor: the same pictures drawn, encoded and written by a bare loop on every
// core, without records, messages or log.

#include "BenchHarness.h"

#include "model/IconTheme.h"
#include "model/JsonForm.h"
#include "platform/AtomicFile.h"
#include "platform/IcnsEncoder.h"
#include "platform/PngEncoding.h"
#include "platform/WritabilityCheck.h"
#include "services/IconImageProcessor.h"
#include "state/AppServices.h"
#include "state/AppState.h"
#include "support/BundleFactory.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"
#include "support/ScriptedPanels.h"
#include "support/ScanWaiting.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// The bare work, on every core: draw each icon, normalise it, encode it once
// and write the bundle's icon and the stored copy.
void drawAndWrite(const QList<AppIconRecord> &apps, const IconTheme &theme, const QString &scratch)
{
    QtConcurrent::blockingMap(apps, [&](const AppIconRecord &app) {
        const IconImage drawn = ThemeIconRenderer().renderIcon(app, theme);
        const IconImage normalized = IconImageProcessor().normalizedImage(drawn);
        writeFileAtomically(scratch + u"/bundles/"_s + app.bundleIdentifier + u"/Icon\r"_s,
                            encodeIcns(normalized.bitmaps()));
        writeFileAtomically(scratch + u"/icons/"_s + app.bundleIdentifier + u".png"_s,
                            encodePng(drawn.largestBitmap()).value_or(QByteArray()));
    });
}

// The bare work of putting a stored copy back: read, normalise, encode, write.
void readAndWrite(const QList<AppIconRecord> &apps, const QString &scratch)
{
    QtConcurrent::blockingMap(apps, [&](const AppIconRecord &app) {
        const IconImage normalized =
            IconImageProcessor().normalizedImage(IconApplier::loadImage(scratch + u"/icons/"_s + app.bundleIdentifier + u".png"_s));
        writeFileAtomically(scratch + u"/bundles/"_s + app.bundleIdentifier + u"/Icon\r"_s,
                            encodeIcns(normalized.bitmaps()));
    });
}

// The bare work of an export: draw, encode and write each icon file.
void drawAndExport(const QList<AppIconRecord> &apps, const IconTheme &theme, const QString &scratch)
{
    QtConcurrent::blockingMap(apps, [&](const AppIconRecord &app) {
        ThemeIconRenderer().writePNG(ThemeIconRenderer().renderIcon(app, theme),
                                     scratch + u"/export/"_s + app.bundleIdentifier + u".png"_s);
    });
}

IconReplacement otherRecord(int index)
{
    IconReplacement replacement;
    replacement.bundleIdentifier = u"com.example.removed%1"_s.arg(index, 4, 10, QLatin1Char('0'));
    replacement.appPath = u"/Applications/Removed %1.app"_s.arg(index);
    replacement.appVersion = u"2.%1"_s.arg(index);
    replacement.appModificationDate = QDateTime::currentDateTimeUtc();
    replacement.source = IconReplacementSource::custom;
    replacement.displayName = u"自定义图标"_s;
    replacement.iconFileName = replacement.bundleIdentifier + u"-0123456789ab.png"_s;
    replacement.appliedAt = QDateTime::currentDateTimeUtc();
    return replacement;
}

// The outcome of the last repetition; each repetition starts without messages.
void report(const AppState &state)
{
    std::printf("    -> %s\n", qPrintable(state.successMessage().value_or(state.lastErrorMessage().value_or(QString()))));
}

void clearMessages(AppState &state)
{
    state.setSuccessMessage(std::nullopt);
    state.setLastErrorMessage(std::nullopt);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImageReader::setAllocationLimit(0);
    QTemporaryDir root;

    const ApplicationFolders folders{root.filePath(u"Applications"_s), root.filePath(u"home/Applications"_s),
                                     root.filePath(u"System/Applications"_s)};
    const testing::BundleFactory bundles(root.path());
    QStringList identifiers = IconTheme::popularBundleIDs().values();
    std::sort(identifiers.begin(), identifiers.end());
    QStringList bundlePaths;
    for (const QString &identifier : std::as_const(identifiers))
        bundlePaths.append(bundles.makeSimpleBundle(u"Applications/"_s + identifier.section(u'.', -1) + u".app"_s,
                                                    identifier, Qt::darkCyan));

    const QString support = root.filePath(u"support"_s);
    QList<IconReplacement> others;
    for (int index = 0; index < 1000; ++index)
        others.append(otherRecord(index));
    writeFileAtomically(support + u"/replacements.json"_s, encodeJson(listToJson(others)));

    // One bundle can be made to refuse, for the rollback figure.
    auto refusing = std::make_shared<QString>();
    const WritabilityCheck writable = [refusing](const QString &path) {
        return path != *refusing && isWritableByUser(path);
    };
    const Workspace workspace(folders.systemApplications, writable);
    // Only the export opens a panel; it is answered just before each run.
    testing::ScriptedPanels panels;
    AppState state(AppServices{AppScanner(folders, workspace, {u"zh-Hans-CN"_s}), IconApplier(workspace),
                               ConfigurationStore(support, QString(), QString()), ThemeIconRenderer(),
                               IconCacheRefresher(std::make_shared<testing::RecordingProcessRunner>()),
                               ThemePackageStore(support, QString()),
                               WorkspaceOpener(std::make_shared<testing::RecordingFileRevealer>())},
                   panels);
    if (!testing::scanAndWait(state, 120000)) {
        std::fprintf(stderr, "scan did not finish\n");
        return 1;
    }
    std::printf("%lld applications listed, %d saved records before the first run\n",
                static_cast<long long>(state.apps().size()), int(others.size()));

    const IconTheme &theme = IconTheme::samples().first();
    const QList<AppIconRecord> apps = state.apps();
    const QList<AppIconRecord> allButLast = apps.mid(0, apps.size() - 1);
    const QString scratch = root.filePath(u"floor"_s);
    for (const AppIconRecord &app : apps)
        QDir().mkpath(scratch + u"/bundles/"_s + app.bundleIdentifier);
    QDir().mkpath(scratch + u"/icons"_s);
    QDir().mkpath(scratch + u"/export"_s);

    const double applyMs = bench::measure("apply Glass Minimal to 39 apps (1,000 other records)", 3, [&] {
        clearMessages(state);
        state.prepareThemeApplication(theme);
        state.confirmThemeApplication(*state.pendingThemePlan());
    });
    report(state);
    const double applyFloorMs =
        bench::measure("floor: draw, encode, write 39 icons and copies", 3, [&] { drawAndWrite(apps, theme, scratch); });
    bench::printRatio("apply", applyMs, applyFloorMs);

    *refusing = bundlePaths.last();
    const double rollbackMs = bench::measure("apply with the last app refusing: 38 set, 38 rolled back", 3, [&] {
        clearMessages(state);
        state.prepareThemeApplication(theme);
        state.confirmThemeApplication(*state.pendingThemePlan());
    });
    report(state);
    refusing->clear();
    const double rollbackFloorMs = bench::measure("floor: 38 drawn and written, 38 read back and written", 3, [&] {
        drawAndWrite(allButLast, theme, scratch);
        readAndWrite(allButLast, scratch);
    });
    bench::printRatio("apply with rollback", rollbackMs, rollbackFloorMs);

    // The rollback put the records back; give every application its theme record again.
    state.prepareThemeApplication(theme);
    state.confirmThemeApplication(*state.pendingThemePlan());
    const double reapplyMs = bench::measure("re-apply all 39 saved replacements (1,039 records)", 3, [&] {
        clearMessages(state);
        state.reapplyAll();
    });
    report(state);
    const double reapplyFloorMs =
        bench::measure("floor: read back and write 39 icons", 3, [&] { readAndWrite(apps, scratch); });
    bench::printRatio("re-apply all", reapplyMs, reapplyFloorMs);

    const IconTheme &blackMono = IconTheme::samples().at(1);
    const QString exportTarget = root.filePath(u"export/black-mono.icontheme"_s);
    const double exportMs = bench::measure("export built-in theme Black Mono (39 drawn icons)", 3, [&] {
        clearMessages(state);
        panels.answer(exportTarget);
        state.exportTheme(blackMono);
    });
    report(state);
    const double exportFloorMs =
        bench::measure("floor: draw, encode, write 39 icon files", 3, [&] { drawAndExport(apps, blackMono, scratch); });
    bench::printRatio("export", exportMs, exportFloorMs);
    return 0;
}

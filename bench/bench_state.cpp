// Figures for the state's batch operations on a realistic support folder:
// applying a built-in theme to the 39 popular applications while 1,000 other
// records are saved (every application rewrites the whole records file),
// the same run with one refusing bundle and its rollback, and re-applying all.

#include "BenchHarness.h"

#include "model/IconTheme.h"
#include "model/JsonForm.h"
#include "platform/AtomicFile.h"
#include "platform/WritabilityCheck.h"
#include "state/AppServices.h"
#include "state/AppState.h"
#include "state/Panels.h"
#include "support/BundleFactory.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"
#include "support/ScanWaiting.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Every panel counts as cancelled; the measured operations show none.
class NoPanels final : public Panels
{
public:
    std::optional<QString> openImageFile(const QString &) override { return std::nullopt; }
    QStringList openImageFiles(const QString &) override { return {}; }
    std::optional<QString> openFolder(const QString &) override { return std::nullopt; }
    std::optional<QString> saveLocation(const QString &, const QString &) override { return std::nullopt; }
};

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
    NoPanels panels;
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
    bench::measure("apply Glass Minimal to 39 apps (1,000 other records)", 3, [&] {
        clearMessages(state);
        state.prepareThemeApplication(theme);
        state.confirmThemeApplication(*state.pendingThemePlan());
    });
    report(state);

    *refusing = bundlePaths.last();
    bench::measure("apply with the last app refusing: 38 set, 38 rolled back", 3, [&] {
        clearMessages(state);
        state.prepareThemeApplication(theme);
        state.confirmThemeApplication(*state.pendingThemePlan());
    });
    report(state);
    refusing->clear();

    // The rollback put the records back; give every application its theme record again.
    state.prepareThemeApplication(theme);
    state.confirmThemeApplication(*state.pendingThemePlan());
    bench::measure("re-apply all 39 saved replacements (1,039 records)", 3, [&] {
        clearMessages(state);
        state.reapplyAll();
    });
    report(state);
    return 0;
}

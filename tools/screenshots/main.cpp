// Renders the window over the current home folder, one picture per section
// and per sheet: render-screenshots <output folder>. The image panel answers
// with a picture drawn here; every other panel is cancelled.

#include "state/AppState.h"
#include "state/Panels.h"
#include "ui/main/ApplicationSetup.h"
#include "ui/main/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <type_traits>
#include <utility>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Answers at once without showing a dialog, so the run never waits for a person. An empty list or
// nullopt is how a cancelled panel looks to the state.
class ScreenshotPanels final : public Panels
{
public:
    explicit ScreenshotPanels(QString image) : m_image(std::move(image)) {}

    std::optional<QString> openImageFile(const QString &) override { return m_image; }
    QStringList openImageFiles(const QString &) override { return {}; }
    std::optional<QString> openFolder(const QString &) override { return std::nullopt; }
    std::optional<QString> saveLocation(const QString &, const QString &) override { return std::nullopt; }

private:
    QString m_image;
};

// A wide picture, so the preview shows its square, centred crop.
QString drawChosenImage(const QString &folder)
{
    // A new QImage holds undefined pixels, so the gradient has to cover all of it before anything
    // else is drawn.
    QImage image(1600, 1000, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 1600, 1000);
    sky.setColorAt(0, QColor(255, 170, 90));
    sky.setColorAt(1, QColor(120, 60, 200));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 240, 200));
    painter.setPen(Qt::NoPen);
    // The centred square crop spans x from 300 to 1300; the disc spans 540 to 1060 and so stays
    // whole.
    painter.drawEllipse(QPointF(800, 500), 260, 260);
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString path = folder + u"/sunset.png"_s;
    image.save(path);
    return path;
}

// Runs a real event loop for a fixed time, not until idle, so timers that fall due within it fire
// too. Slots can therefore be entered again while a caller waits here.
void settle(int milliseconds = 150)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Gives up after 600 rounds of 100 ms, one minute. It returns true at once when no scan is
// running, so the scan has to be under way before the call.
bool waitForScan(AppState &state)
{
    for (int waited = 0; state.isScanning() && waited < 60000; waited += 100)
        settle(100);
    return !state.isScanning();
}

// The window, and over it, dimmed, whatever it presents.
QImage picture(MainWindow &window)
{
    // The grab holds the window alone; a modal dialog is a window of its own and has to be painted
    // on top by hand.
    QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (QWidget *modal = QApplication::activeModalWidget()) {
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 70));
        const QImage dialog = modal->grab().toImage();
        // Centred across, 60 below the top edge: a dialog 720 wide over a window 1320 wide starts
        // at x = 300.
        painter.drawImage(QPoint((shot.width() - dialog.width()) / 2, 60), dialog);
    }
    return shot;
}

bool save(MainWindow &window, const QString &folder, const QString &name)
{
    settle();
    const QString path = folder + u'/' + name + u".png"_s;
    const bool saved = picture(window).save(path);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                 path.toLocal8Bit().constData());
    return saved;
}

// Opens a view's own sheet the way a click would, pictures it, then closes it.
template <typename Control>
bool saveOpened(MainWindow &window, const QString &control, const QString &folder, const QString &name)
{
    auto *found = window.findChild<Control *>(control);
    if (!found) {
        std::fprintf(stderr, "no %s to open %s\n", control.toLocal8Bit().constData(), name.toLocal8Bit().constData());
        return false;
    }
    // Only the branch that fits Control is compiled, as QAction has no click() and a button no
    // trigger(). Either call must return with the sheet still open, or there would be nothing left
    // to picture.
    if constexpr (std::is_same_v<Control, QAction>)
        found->trigger();
    else
        found->click();
    const bool saved = save(window, folder, name);
    // A sheet left open would appear in the pictures that follow.
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    settle();
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    prepareApplication(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-screenshots <output folder>\n");
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(output);

    // Holds the chosen image, which the state reads much later. Declared first, it is removed
    // last, after the window, the state and the panels are gone.
    QTemporaryDir scratch;
    ScreenshotPanels panels(drawChosenImage(scratch.path()));
    AppState state(panels);
    MainWindow window(&state);
    window.resize(1320, 820);
    window.show();
    if (!waitForScan(state)) {
        std::fprintf(stderr, "the scan did not finish\n");
        return 1;
    }
    settle();
    // Whatever the scan raised (the re-apply prompt) is answered first.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        // Closing one dialog may let the next appear, so events run before the loop looks again.
        modal->close();
        settle();
    }

    // Gathers the outcome of all pictures. The call stands left of && ok below, so a failed
    // picture does not keep later ones from being taken.
    bool ok = true;
    const QList<AppIconRecord> apps = state.apps();
    // Index 3 needs at least four applications; with fewer, the selection stays as it is.
    if (apps.size() > 3)
        state.select(apps[3]);
    const QList<std::pair<SidebarSection, QString>> sections = {
        {SidebarSection::apps, u"apps"_s},       {SidebarSection::themes, u"themes"_s},
        {SidebarSection::library, u"library"_s}, {SidebarSection::reapply, u"reapply"_s},
        {SidebarSection::settings, u"settings"_s},
    };
    for (const auto &[section, name] : sections) {
        state.setSelectedSection(section);
        ok = save(window, output, name) && ok;
        if (section == SidebarSection::themes) {
            ok = saveOpened<QAbstractButton>(window, u"previewIconsButton"_s, output, u"sheet-theme-icon-preview"_s)
                && ok;
        } else if (section == SidebarSection::library) {
            ok = saveOpened<QAction>(window, u"libraryCardPreviewAction"_s, output, u"sheet-library-preview"_s) && ok;
            ok = saveOpened<QAction>(window, u"libraryCardRenameAction"_s, output, u"sheet-library-rename"_s) && ok;
            ok = saveOpened<QAction>(window, u"libraryCardDeleteAction"_s, output, u"alert-library-delete"_s) && ok;
        }
    }

    // The main road on the demo home: choose an image, confirm, see the outcome, ask to restore.
    state.setSelectedSection(SidebarSection::apps);
    if (const std::optional<AppIconRecord> selected = state.selectedApp()) {
        state.chooseReplacementIcon(*selected);
        ok = save(window, output, u"sheet-icon-replacement"_s) && ok;
        if (const std::optional<PendingIconReplacement> pending = state.pendingIconReplacement())
            state.confirmIconReplacement(*pending);
        ok = save(window, output, u"alert-operation-done"_s) && ok;
        // Clearing the message takes the alert away, so the restore question is not pictured
        // beneath it.
        state.setSuccessMessage(std::nullopt);
        // Asked for again because selected is a copy from before the replacement.
        if (const std::optional<AppIconRecord> replaced = state.selectedApp())
            state.requestRestoreDefaultIcon(*replaced);
        ok = save(window, output, u"alert-restore-confirmation"_s) && ok;
        // Dropping the request leaves the icon unrestored; an error left by an earlier step is
        // cleared as well, so it cannot cover the next pictures.
        state.setPendingRestoreApp(std::nullopt);
        state.setLastErrorMessage(std::nullopt);
    }

    state.setSelectedSection(SidebarSection::themes);
    // This only prepares a plan for the sheet to show; nothing is applied before
    // confirmThemeApplication().
    state.prepareThemeApplication(IconTheme::samples().first());
    ok = save(window, output, u"sheet-theme-application"_s) && ok;
    state.cancelThemeApplication();

    // The folder panel is always cancelled here, so a theme already in the list stands in as the
    // pending import. The list must not be empty.
    state.setPendingThemeImport(state.themes().constLast());
    ok = save(window, output, u"sheet-theme-import"_s) && ok;
    state.cancelThemeImport();

    // Last, as it changes the demo bundles: a confirmed theme while its run is
    // in flight, everything dimmed but the run's progress.
    state.prepareThemeApplication(IconTheme::samples().first());
    // With nothing to apply there is no run to picture, and skipping it does not count as a
    // failure.
    if (const std::optional<ThemeApplicationPlan> plan = state.pendingThemePlan(); plan && plan->applicableCount() > 0) {
        bool pictured = false;
        QObject::connect(&state, &AppState::operationProgress, &window, [&](const QString &, int, int) {
            // The flag is set before saving because save() runs the event loop, which can deliver
            // more progress and enter this slot again. Only the first report is pictured.
            if (!std::exchange(pictured, true))
                ok = save(window, output, u"busy-theme-application"_s) && ok;
        });
        state.confirmThemeApplication(*plan);
        // A run that reported no progress by now left no picture, which counts as a failure.
        ok = pictured && ok;
    }
    return ok ? 0 : 1;
}

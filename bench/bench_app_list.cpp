// Figures for the application table with 2,000 scanned applications: building
// the list and showing it, one keystroke in the search field (refilter and
// repaint), scrolling by a page (with icons drawn for the first time and
// again from the cache) and moving the selection with the detail pane beside.

#include "BenchHarness.h"

#include "model/AppIconRecord.h"
#include "state/AppState.h"
#include "support/ScriptedPanels.h"
#include "ui/main/AppDetailView.h"
#include "ui/main/AppListView.h"
#include "ui/main/FilterBarView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

constexpr int applicationCount = 2000;
// The scanner keeps icons of this many pixels.
constexpr int iconPixels = 192;

QList<AppIconRecord> records()
{
    static const QStringList words = {u"Studio"_s, u"Notes"_s, u"Player"_s, u"Editor"_s, u"Mail"_s,
                                      u"Maps"_s,   u"Code"_s,  u"Photo"_s,  u"Terminal"_s, u"Reader"_s};
    // Bitmaps are shared between records (as decoded images are), but each
    // record has its own image identity, so every row draws its own icon.
    QList<QImage> bitmaps;
    for (int i = 0; i < 16; ++i) {
        QImage bitmap(iconPixels, iconPixels, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(QColor::fromHsv(i * 22, 180, 220));
        bitmaps.append(bitmap);
    }
    const CompatibilityStatus statuses[] = {CompatibilityStatus::supported, CompatibilityStatus::supported,
                                            CompatibilityStatus::needsPermission,
                                            CompatibilityStatus::systemProtected, CompatibilityStatus::mayNeedRefresh};
    QList<AppIconRecord> apps;
    apps.reserve(applicationCount);
    for (int i = 0; i < applicationCount; ++i) {
        AppIconRecord app;
        app.name = words.at(i % words.size()) + u' ' + QString::number(i);
        app.bundleIdentifier = u"com.vendor%1.%2"_s.arg(i % 97).arg(words.at((i / 10) % words.size()).toLower());
        app.path = u"/Applications/"_s + app.name + u".app"_s;
        app.id = app.bundleIdentifier + u'|' + app.path;
        app.version = u"1.%1"_s.arg(i % 30);
        app.icon = IconImage(QSizeF(32, 32), {bitmaps.at(i % bitmaps.size())});
        app.originalIcon = app.icon;
        app.compatibility = statuses[i % 5];
        apps.append(app);
    }
    return apps;
}

// The applications section as the window lays it out at its default size.
struct Browser
{
    explicit Browser(AppState &state)
    {
        auto *workspace = new QVBoxLayout;
        workspace->setContentsMargins(0, 0, 0, 0);
        workspace->setSpacing(0);
        workspace->addWidget(new FilterBarView(&state));
        list = new AppListView(&state);
        workspace->addWidget(list, 1);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addLayout(workspace, 1);
        row->addWidget(new AppDetailView(&state));
        window.resize(1056, 760);
        window.show();
        QApplication::processEvents();
        paint(&window);
    }
    // Paints into an image of its own: a hidden offscreen window might skip a repaint.
    static void paint(QWidget *widget)
    {
        QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
        widget->render(&target);
    }
    void repaintRows() const { paint(list->listView()->viewport()); }

    QWidget window;
    AppListView *list = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QImageReader::setAllocationLimit(1024);

    // The measured work opens no panel.
    testing::ScriptedPanels panels;
    AppState state(panels);
    const QList<AppIconRecord> apps = records();
    state.setApps(apps);
    std::printf("%d applications, icons of %d pixels\n", applicationCount, iconPixels);

    bench::measure("build and show the browser (filter bar, list, detail)", 5, [&] { Browser browser(state); });

    Browser browser(state);
    const QList<AppIconRecord> rescanned = records();
    int scanCount = 0;
    bench::measure("a rescan delivers 2,000 new records while the list is shown", 10, [&] {
        state.setApps(scanCount++ % 2 ? apps : rescanned);
        browser.repaintRows();
    });
    const QStringList typed = {u"s"_s, u"st"_s, u"stu"_s, u"stud"_s, u"studi"_s, u"studio"_s,
                               u"studio "_s, u"studio 1"_s, u"studio 1"_s, u"studio "_s, u"s"_s, QString()};
    int keystroke = 0;
    bench::measure("one keystroke in the search: refilter and repaint", 240, [&] {
        state.setSearchText(typed.at(keystroke++ % typed.size()));
        browser.repaintRows();
    });
    bench::measure("one keystroke that matches nothing and one that clears it", 50, [&] {
        state.setSearchText(u"no such application"_s);
        browser.repaintRows();
        state.setSearchText(QString());
        browser.repaintRows();
    });

    QScrollBar *bar = browser.list->listView()->verticalScrollBar();
    const int pages = bar->maximum() / qMax(1, bar->pageStep());
    std::printf("%d pages of %d points\n", pages, bar->pageStep());
    auto scrollThrough = [&] {
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            browser.repaintRows();
        }
    };
    // The first pass draws every row's icon; later passes find most in the cache.
    bench::measure("scroll every page once, icons drawn the first time (per pass)", 1, scrollThrough);
    bench::measure("scroll every page once, icons cached (per pass)", 5, scrollThrough);
    bench::measure("scroll one page and repaint (mean)", pages, [&] {
        bar->setValue((bar->value() + bar->pageStep()) % qMax(1, bar->maximum()));
        browser.repaintRows();
    });
    bench::measure("scroll by one wheel step and repaint", 400, [&] {
        bar->setValue((bar->value() + bar->singleStep()) % qMax(1, bar->maximum()));
        browser.repaintRows();
    });

    int selected = 0;
    bench::measure("select another application (list and detail refresh)", 200, [&] {
        state.select(apps.at((selected++ * 37) % apps.size()));
        Browser::paint(&browser.window);
    });
    bench::measure("patch one record in place (an operation's outcome)", 200, [&] {
        QList<AppIconRecord> patched = state.apps();
        patched[selected++ % patched.size()].appliedThemeName = u"Black Mono"_s;
        state.setApps(patched);
        browser.repaintRows();
    });
    return 0;
}

// Figures for the library screen over a library of 2,000 pictures (512-pixel
// PNGs, as imported icons usually are): how long the screen takes to appear,
// how long a keystroke in its search field takes to refilter and repaint, how
// long the visible thumbnails take to arrive from the worker threads, and a
// page of scrolling.

#include "BenchHarness.h"

#include "model/IconLibraryItem.h"
#include "state/AppServices.h"
#include "state/AppState.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"
#include "support/ScriptedPanels.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/IconLibraryToolbar.h"
#include "ui/library/IconLibraryView.h"
#include "ui/library/LibraryCardGrid.h"
#include "ui/library/LibrarySearchField.h"
#include "ui/library/LibraryThumbnailTile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// The keystroke labels further down spell out 2,000 and 858, so a change here or to the item names
// needs new label texts; the match count printed near the end of main gives the figure.
constexpr int itemCount = 2000;

// A 512-pixel picture with a gradient, so it does not compress to nothing.
void writePicture(const QString &path, int index)
{
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 512, 512);
    // 37 and 53 share no factor with 360, so both hues run through all 360 values before the pair
    // repeats: picture 360 has the colours of picture 0.
    gradient.setColorAt(0, QColor::fromHsv(index * 37 % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv(index * 53 % 360, 160, 120));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(24, 24, 464, 464), 100, 100);
    painter.end();
    image.save(path, "PNG");
}

// Builds the entries first, then writes one picture per entry in parallel. Import times rise by 97
// seconds an entry, so the last lies about 2.2 days after the first and no two are equal.
QList<IconLibraryItem> libraryOf(const QString &folder)
{
    static const QStringList words{u"Ocean"_s, u"Forest"_s, u"Sunset"_s, u"图标"_s, u"Glass"_s, u"Mono"_s, u"Round"_s};
    QList<IconLibraryItem> items;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int index = 0; index < itemCount; ++index) {
        IconLibraryItem item;
        item.id = QUuid::createUuid();
        item.displayName = words.at(index % words.size()) + u' ' + QString::number(index);
        item.originalFileName = u"icon-"_s + QString::number(index) + u".png"_s;
        // The number is in base 16 here but in base 10 in the other names: entry 112 has 112 in
        // its display name, yet its file is library-000000000070.png, so a digit can stand in one
        // and not in the other.
        item.fileName = u"library-"_s + QStringLiteral("%1").arg(index, 12, 16, QLatin1Char('0')) + u".png"_s;
        item.importedAt = start.addSecs(index * 97);
        items.append(item);
    }
    QDir().mkpath(folder);
    // The index is recovered from the item's address, which works because blockingMap hands over
    // references to the list's own contiguous elements: the fourth item lies 3 past the start. The
    // list must not change size meanwhile. The call returns when the last picture is done, so the
    // captured references stay valid.
    QtConcurrent::blockingMap(items, [&folder, &items](const IconLibraryItem &item) {
        writePicture(folder + u'/' + item.fileName, int(&item - items.constData()));
    });
    return items;
}

// Handles the events that are queued, then paints, but does not wait for thumbnails still being
// decoded; thumbnailsArrived is polled for those.
void settle(QWidget &view)
{
    QApplication::processEvents();
    // Paints what the events asked for now, as the window would show it.
    view.repaint();
}

// Looks at built cards alone, and counts any content but pending as arrived. With no cards built
// it is true at once, so the view has to be shown and settled before the answer means anything.
bool thumbnailsArrived(const IconLibraryView &view)
{
    const QList<IconLibraryCard *> cards = view.grid()->builtCards();
    return std::all_of(cards.cbegin(), cards.cend(), [](const IconLibraryCard *card) {
        return card->thumbnail()->content() != LibraryThumbnailTile::Content::pending;
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A limit of 0 turns off Qt's check on the size of decoded images.
    QImageReader::setAllocationLimit(0);
    QTemporaryDir root;
    const QString support = root.filePath(u"support"_s);

    // The measured steps open no panel.
    testing::ScriptedPanels panels;
    AppState state(AppServices{AppScanner(), IconApplier(), ConfigurationStore(support, QString(), QString()),
                               ThemeIconRenderer(),
                               IconCacheRefresher(std::make_shared<testing::RecordingProcessRunner>()),
                               ThemePackageStore(support, QString()),
                               WorkspaceOpener(std::make_shared<testing::RecordingFileRevealer>())},
                   panels);
    QElapsedTimer setup;
    setup.start();
    // The pictures are on disk before the state receives the entries, in the folder the state
    // itself names.
    state.setLibraryItems(libraryOf(state.libraryFolderPath()));
    std::printf("%d library pictures written in %.1f s\n", itemCount, double(setup.elapsed()) / 1000.0);

    // Must stay the first view built, or the one-time costs would fall into the figures after it.
    bench::measure("first screen of the process appears (cold: fonts, symbols)", 1, [&] {
        IconLibraryView view(&state);
        view.resize(1100, 760);
        view.show();
        settle(view);
    });
    bench::measure("screen appears: built, shown and painted (2,000 items)", 10, [&] {
        IconLibraryView view(&state);
        view.resize(1100, 760);
        view.show();
        settle(view);
    });

    {
        QElapsedTimer timer;
        double total = 0;
        const int repetitions = 5;
        // Timed by hand so that the clock stops before the view is destroyed; under measure, the
        // destructor runs inside the timed work.
        for (int i = 0; i < repetitions; ++i) {
            timer.start();
            IconLibraryView view(&state);
            view.resize(1100, 760);
            view.show();
            settle(view);
            // Thumbnails come from worker threads, so events must keep running here for the cards
            // to take them.
            while (!thumbnailsArrived(view))
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            view.repaint();
            total += double(timer.nsecsElapsed()) / 1e6;
        }
        bench::printMean(u"screen with every visible thumbnail decoded and painted"_s, total, repetitions);
    }

    // From here on one view serves the interactive steps, so each starts from the search text and
    // scroll position the last one left.
    IconLibraryView view(&state);
    view.resize(1100, 760);
    view.show();
    settle(view);
    std::printf("    -> %lld cards built for %d items\n", static_cast<long long>(view.grid()->builtCards().size()),
                itemCount);
    QLineEdit *field = view.toolbar()->searchField()->lineEdit();
    field->setFocus();

    // "7" narrows 2,000 entries to 858; the backspace brings all of them back.
    QElapsedTimer timer;
    double narrowing = 0;
    double widening = 0;
    const int keystrokes = 30;
    for (int i = 0; i < keystrokes; ++i) {
        timer.start();
        QTest::keyClick(field, Qt::Key_7);
        settle(view);
        narrowing += double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        QTest::keyClick(field, Qt::Key_Backspace);
        settle(view);
        widening += double(timer.nsecsElapsed()) / 1e6;
    }
    bench::printMean(u"keystroke that narrows the search (2,000 -> 858), painted"_s, narrowing, keystrokes);
    bench::printMean(u"keystroke that clears it again (858 -> 2,000), painted"_s, widening, keystrokes);

    timer.start();
    QTest::keyClicks(field, u"zzz"_s);
    settle(view);
    // The three keystrokes are settled together, so the figure is a third of their shared time.
    bench::printMean(u"three keystrokes to a search without matches, painted"_s, double(timer.nsecsElapsed()) / 1e6, 3);
    state.setLibrarySearchText(QString());
    settle(view);

    QScrollBar *scroll = view.grid()->verticalScrollBar();
    double scrolling = 0;
    const int pages = 30;
    for (int i = 0; i < pages; ++i) {
        timer.start();
        scroll->setValue(scroll->value() + scroll->pageStep());
        settle(view);
        scrolling += double(timer.nsecsElapsed()) / 1e6;
    }
    bench::printMean(u"one page of scrolling (new cards built, thumbnails queued)"_s, scrolling, pages);

    double stepping = 0;
    const int steps = 60;
    for (int i = 0; i < steps; ++i) {
        // Waits outside the timed span, so decoding started by the previous step is not charged to
        // this one.
        while (!thumbnailsArrived(view))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        timer.start();
        scroll->setValue(scroll->value() - 3 * scroll->singleStep());
        settle(view);
        stepping += double(timer.nsecsElapsed()) / 1e6;
    }
    bench::printMean(u"one wheel step of scrolling (three lines, thumbnails in), painted"_s, stepping, steps);
    bench::measure("repaint of the whole screen with its thumbnails (reference)", 30, [&] { view.repaint(); });

    const IconLibraryItem sample = state.libraryItems().first();
    bench::measure("one card built and laid out (reference)", 200, [&] {
        IconLibraryCard card(sample, std::nullopt);
        card.resize(200, card.heightForWidth(200));
    });

    // Set before the measurement, so that only the filtering is timed.
    state.setLibrarySearchText(u"7"_s);
    std::printf("    -> \"7\" matches %lld of %d items\n", static_cast<long long>(state.filteredLibraryItems().size()),
                itemCount);
    bench::measure("filteredLibraryItems for a one-character search (reference)", 50,
                   [&] { (void)state.filteredLibraryItems(); });
    return 0;
}

// Scan of synthetic application folders, each bundle with an icon of about
// 1 MB, beside a floor that does the same work in a bare loop, and the decode
// of one such icon.
#include "BenchHarness.h"

#include "platform/ImageFrames.h"
#include "platform/Workspace.h"
#include "services/AppScanner.h"
#include "support/BundleFactory.h"

#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;

namespace {

// Every bundle gets the same icon bytes. The modulo spreads them over 20 vendor folders, so number
// 25 lands in Vendor5/App25.app. A failed icon write is reported and the loop goes on.
void writeBundles(const QString &root, int count, const QByteArray &icns)
{
    BundleFactory factory(root);
    for (int i = 0; i < count; ++i) {
        BundleSpec spec;
        // Some nesting, as "Utilities" and vendor folders give.
        spec.location = QStringLiteral("Vendor%1/App%2.app").arg(i % 20).arg(i);
        spec.bundleIdentifier = QStringLiteral("com.bench.app%1").arg(i);
        spec.name = QStringLiteral("App %1").arg(i);
        spec.shortVersion = QStringLiteral("1.%1").arg(i);
        spec.iconFile = QStringLiteral("AppIcon");
        const QString bundle = factory.makeBundle(spec);
        QFile file(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns"));
        if (!file.open(QIODevice::WriteOnly) || file.write(icns) != icns.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    }
}

// Adds up pixel memory, counting shared bitmaps once. Copies of a QImage keep the same cacheKey
// until one is changed, so a 192 x 192 bitmap of 4 bytes a pixel held as both icon and
// originalIcon adds 147,456 bytes, not twice that.
qint64 heldBitmapBytes(const QList<AppIconRecord> &records)
{
    QSet<qint64> seen;
    qint64 bytes = 0;
    const auto add = [&](const IconImage &image) {
        for (const QImage &bitmap : image.bitmaps()) {
            if (!seen.contains(bitmap.cacheKey())) {
                seen.insert(bitmap.cacheKey());
                bytes += bitmap.sizeInBytes();
            }
        }
    };
    for (const AppIconRecord &record : records) {
        add(record.icon);
        if (record.originalIcon)
            add(*record.originalIcon);
    }
    return bytes;
}

void benchDecode(const QByteArray &icns)
{
    QTemporaryDir work;
    const QString sample = work.filePath(QStringLiteral("sample.icns"));
    QFile file(sample);
    if (file.open(QIODevice::WriteOnly))
        file.write(icns);
    // Closing writes out what QFile still buffers; the decodes below open the file by its path.
    file.close();
    qint64 allBytes = 0;
    qint64 neededBytes = 0;
    bench::measure("decode every frame of one icon", 20, [&] {
        allBytes = 0;
        for (const QImage &frame : readImageFrames(sample))
            allBytes += frame.sizeInBytes();
    });
    bench::measure("decode the frames a 96-point icon needs", 20, [&] {
        neededBytes = 0;
        for (const QImage &frame : readImageFrames(sample, AppScanner::iconPixelSize))
            neededBytes += frame.sizeInBytes();
    });
    std::printf("    bitmaps held per icon: %.2f MiB for every frame, %.2f MiB for the needed ones\n",
                double(allBytes) / (1024.0 * 1024.0), double(neededBytes) / (1024.0 * 1024.0));
}

// The scan's work with nothing around it: the walk, then on the thread pool
// one read and parse of each Info.plist, the custom icon test, the icon's chunk
// table and the one PNG chunk it needs, decoded and reduced to the shown size,
// the write test; then the sort. Every piece the scanner adds (fallbacks, checks, records) is left out.
namespace bare {

// What the floor keeps of an Info.plist. iconFile is the name without its extension, which
// readIcon appends, and is empty if the key is missing.
struct Bundle
{
    std::string path;
    std::string iconFile;
    QString name;
};

// Gives nothing for a missing key or a value that is not a string. The node belongs to the
// dictionary and is not freed here, while plist_get_string_val allocates a copy that the caller
// has to free.
std::optional<std::string> dictionaryText(plist_t dictionary, const char *key)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    char *text = nullptr;
    plist_get_string_val(node, &text);
    std::string value(text ? text : "");
    free(text);
    return value;
}

// Gives nothing if Info.plist cannot be opened or parsed; a missing key only leaves an empty text.
std::optional<Bundle> readBundle(const std::string &path)
{
    const int descriptor = ::open((path + "/Contents/Info.plist").c_str(), O_RDONLY);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    ::fstat(descriptor, &status);
    std::string bytes(size_t(status.st_size), '\0');
    const ssize_t got = ::read(descriptor, bytes.data(), bytes.size());
    ::close(descriptor);
    plist_t root = nullptr;
    // A failed read gives -1, which is passed on as a length of 0.
    plist_from_memory(bytes.data(), uint32_t(std::max<ssize_t>(got, 0)), &root);
    if (!root)
        return std::nullopt;
    Bundle bundle{path, dictionaryText(root, "CFBundleIconFile").value_or(""),
                  QString::fromStdString(dictionaryText(root, "CFBundleName").value_or(""))};
    plist_free(root);
    return bundle;
}

// Walks the chunk headers and reads the data of one chunk only: the narrowest frame that is at
// least as wide as needed. With 192 needed and frames of 1024, 512, 256 and 128, it takes 256 and
// scales it to 192. The image is null if the file cannot be opened or no frame is wide enough.
QImage readIcon(const Bundle &bundle, int needed)
{
    // The result is not looked at; the call stands for the cost of the custom icon test.
    struct stat custom {};
    ::stat((bundle.path + "/Icon\r").c_str(), &custom);
    const int descriptor = ::open((bundle.path + "/Contents/Resources/" + bundle.iconFile + ".icns").c_str(), O_RDONLY);
    if (descriptor < 0)
        return {};
    char header[32];
    if (::pread(descriptor, header, 8, 0) != 8) {
        ::close(descriptor);
        return {};
    }
    // Bytes 4 to 7 of the file header hold the length of the whole file, big-endian.
    const off_t end = off_t(qFromBigEndian<quint32>(header + 4));
    off_t best = -1;
    quint32 bestLength = 0;
    int bestWidth = 0;
    for (off_t offset = 8; offset + 32 <= end;) {
        if (::pread(descriptor, header, 32, offset) != 32)
            break;
        // A chunk starts with a 4-byte type and a 4-byte length that counts those 8 bytes too. The
        // PNG data follows: 8 bytes of signature, then 8 of IHDR length and type, which puts the
        // picture width at 8 + 16 = 24.
        const quint32 length = qFromBigEndian<quint32>(header + 4);
        const int width = int(qFromBigEndian<quint32>(header + 24));
        if (width >= needed && (best < 0 || width < bestWidth)) {
            best = offset + 8;
            bestLength = length - 8;
            bestWidth = width;
        }
        offset += length;
    }
    // May stay uninitialised because it is decoded only after a complete read; with no fitting
    // frame, best is -1 and nothing is read.
    QByteArray chunk(qsizetype(bestLength), Qt::Uninitialized);
    const bool read = best >= 0 && ::pread(descriptor, chunk.data(), bestLength, best) == ssize_t(bestLength);
    ::close(descriptor);
    const QImage frame = read ? QImage::fromData(chunk, "PNG") : QImage();
    (void)::access(bundle.path.c_str(), W_OK);
    return frame.width() > needed ? frame.scaled(needed, needed, Qt::KeepAspectRatio, Qt::SmoothTransformation) : frame;
}

// Collects all paths first, then maps them over the thread pool, which returns the results in the
// order of the paths. The stable sort therefore keeps bundles of equal name in walk order.
QList<QImage> scan(const QStringList &roots, int needed)
{
    std::vector<std::string> paths;
    for (const QString &root : roots) {
        std::error_code error;
        // A root that cannot be opened gives the end iterator and so is skipped; an error further
        // on ends that root's walk in the same way.
        std::filesystem::recursive_directory_iterator walk(root.toStdString(), error), end;
        for (; walk != end; walk.increment(error)) {
            if (walk->path().extension() != ".app")
                continue;
            // A bundle is taken as a whole: its inside is not walked, and applications nested in
            // it are not listed.
            walk.disable_recursion_pending();
            paths.push_back(walk->path().string());
        }
    }
    struct Read
    {
        QString name;
        QImage icon;
    };
    // The mapping yields one result per path, so an unreadable bundle becomes an empty entry and
    // stays in the list.
    QList<Read> read = QtConcurrent::blockingMapped<QList<Read>>(paths, [needed](const std::string &path) {
        const std::optional<Bundle> bundle = readBundle(path);
        return bundle ? Read{bundle->name, readIcon(*bundle, needed)} : Read{};
    });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(read.begin(), read.end(),
                     [&](const Read &a, const Read &b) { return collator.compare(a.name, b.name) < 0; });
    QList<QImage> icons;
    for (const Read &one : std::as_const(read))
        icons.append(one.icon);
    return icons;
}

} // namespace bare

// Only the first folder gets bundles; the other two are made but left empty.
void benchScan(const QByteArray &icns, int count)
{
    QTemporaryDir work;
    const ApplicationFolders folders{work.filePath(QStringLiteral("Applications")),
                                     work.filePath(QStringLiteral("home/Applications")),
                                     work.filePath(QStringLiteral("System/Applications"))};
    writeBundles(folders.applications, count, icns);
    QDir().mkpath(folders.userApplications);
    QDir().mkpath(folders.systemApplications);
    const AppScanner scanner(folders, Workspace(folders.systemApplications, isWritableByUser), {});

    // Alternating rounds; the best round of each is compared, as the machine
    // may be busy with other work during any one of them.
    constexpr int rounds = 5;
    QList<AppIconRecord> records;
    QList<QImage> icons;
    qint64 bestScan = std::numeric_limits<qint64>::max();
    qint64 bestFloor = std::numeric_limits<qint64>::max();
    qint64 heldBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        // The lists are emptied before each clock starts. Otherwise, assigning a new result would
        // free the previous bitmaps inside the timed span, and two sets would be held at once.
        records.clear();
        QElapsedTimer timer;
        timer.start();
        records = scanner.scan();
        bestScan = std::min(bestScan, timer.nsecsElapsed());
        heldBytes = heldBitmapBytes(records);
        records.clear();

        icons.clear();
        timer.restart();
        icons = bare::scan(folders.inScanOrder(), AppScanner::iconPixelSize);
        bestFloor = std::min(bestFloor, timer.nsecsElapsed());
        icons.clear();
    }
    // The rounds leave the list empty, so one more scan, outside the timing, supplies the record
    // count.
    records = scanner.scan();
    const QString bestOf = QStringLiteral("best of %1").arg(rounds);
    bench::printFigure(QStringLiteral("scan of %1 bundles").arg(count), double(bestScan) / 1e6, bestOf);
    std::printf("    %lld records, %.1f MiB of bitmaps held\n", static_cast<long long>(records.size()),
                double(heldBytes) / (1024.0 * 1024.0));
    bench::printFigure(QStringLiteral("floor: the same work in a bare loop, %1 bundles").arg(count),
                       double(bestFloor) / 1e6, bestOf);
    bench::printRatio("scan", double(bestScan) / 1e6, double(std::max<qint64>(bestFloor, 1)) / 1e6);
}

} // namespace

// Without arguments, runs every case in a process of its own, so that each
// peak memory figure is that case's alone.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImageReader::setAllocationLimit(1024);

    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        const QList<QStringList> cases = {{QStringLiteral("decode")},
                                          {QStringLiteral("scan"), QStringLiteral("50")},
                                          {QStringLiteral("scan"), QStringLiteral("500")},
                                          {QStringLiteral("scan"), QStringLiteral("2000")}};
        // The cases run one after another, as waitForFinished(-1) blocks without a time limit, so
        // no two compete for the machine. Forwarded channels let each child print straight to this
        // process's output.
        for (const QStringList &benchCase : cases) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(application.applicationFilePath(), benchCase);
            child.waitForFinished(-1);
        }
        return 0;
    }

    const QByteArray icns = BundleFactory::noisyIcns(QColor(40, 120, 200), 1'000'000);
    if (arguments.first() == u"decode") {
        std::printf("icon file: %lld bytes, 7 sizes from 1024 to 16 pixels\n", static_cast<long long>(icns.size()));
        benchDecode(icns);
    } else if (arguments.first() == u"scan" && arguments.size() == 2) {
        // toInt gives 0 for text that is not a number, which makes it a scan of empty folders.
        benchScan(icns, arguments[1].toInt());
    } else {
        std::fprintf(stderr, "usage: bench_scanner [decode | scan COUNT]\n");
        return 2;
    }
    return 0;
}

// Scan of synthetic application folders, each bundle with an icon of about
// 1 MB, and one normalisation of an 8192 x 8192 image.
#include "BenchHarness.h"

#include "platform/ImageFrames.h"
#include "platform/Workspace.h"
#include "services/AppScanner.h"
#include "services/IconImageProcessor.h"
#include "support/BundleFactory.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;

namespace {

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

QImage largePicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(side / 4, side / 4, side / 2, side / 2));
    return image;
}

void benchDecode(const QByteArray &icns)
{
    QTemporaryDir work;
    const QString sample = work.filePath(QStringLiteral("sample.icns"));
    QFile file(sample);
    if (file.open(QIODevice::WriteOnly))
        file.write(icns);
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

    QList<AppIconRecord> records;
    const QByteArray label = QStringLiteral("scan of %1 bundles").arg(count).toUtf8();
    bench::measure(label.constData(), 1, [&] { records = scanner.scan(); });
    std::printf("    %lld records, %.1f MiB of bitmaps held\n", static_cast<long long>(records.size()),
                double(heldBitmapBytes(records)) / (1024.0 * 1024.0));
}

void benchNormalisation()
{
    const IconImage source = IconImage::fromImage(largePicture(8192));
    std::printf("source picture made, peak RSS %ld KiB\n", bench::peakResidentKilobytes());
    const IconImageProcessor processor;
    IconImage result;
    bench::measure("normalise one 8192 x 8192 image", 1, [&] { result = processor.normalizedImage(source); });
    std::printf("    %lld bitmaps\n", static_cast<long long>(result.bitmaps().size()));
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
                                          {QStringLiteral("scan"), QStringLiteral("2000")},
                                          {QStringLiteral("normalise")}};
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
        benchScan(icns, arguments[1].toInt());
    } else if (arguments.first() == u"normalise") {
        benchNormalisation();
    } else {
        std::fprintf(stderr, "usage: bench_scanner [decode | scan COUNT | normalise]\n");
        return 2;
    }
    return 0;
}

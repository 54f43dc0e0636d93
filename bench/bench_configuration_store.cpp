// Figures for the configuration store's whole-file rewrites:
// saving one record into 1,000, and installing 100 default icons into a library of 2,000 items.

#include "BenchHarness.h"

#include "model/JsonForm.h"
#include "services/ConfigurationStore.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

using namespace sorvella;

namespace {

// The identifier is the index padded to four digits, so record(7) carries com.example.app0007 and
// different indexes below 10,000 never share one. The cases in main rely on this to add or
// replace: 0 to 999 are in the prepared file, 5000 and up are not.
IconReplacement record(int index)
{
    IconReplacement replacement;
    replacement.bundleIdentifier = QStringLiteral("com.example.app%1").arg(index, 4, 10, QLatin1Char('0'));
    replacement.appPath = QStringLiteral("/Applications/App %1.app").arg(index);
    replacement.appVersion = QStringLiteral("1.%1").arg(index);
    replacement.appModificationDate = QDateTime::currentDateTimeUtc();
    replacement.source = IconReplacementSource::theme;
    replacement.displayName = QStringLiteral("Glass Minimal");
    replacement.themeID = QStringLiteral("glass-minimal");
    replacement.iconFileName = replacement.bundleIdentifier + QStringLiteral("-glass-minimal.png");
    replacement.appliedAt = QDateTime::currentDateTimeUtc();
    return replacement;
}

// Each call draws a new UUID, so even the same index gives a distinct item. The file name pads the
// index to twelve digits, as in library-000000000007.png; only the entry is made, and no picture
// is written under that name.
IconLibraryItem libraryItem(int index)
{
    IconLibraryItem item;
    item.id = QUuid::createUuid();
    item.displayName = QStringLiteral("图标 %1").arg(index);
    item.originalFileName = QStringLiteral("icon-%1.png").arg(index);
    item.fileName = QStringLiteral("library-%1.png").arg(index, 12, 10, QLatin1Char('0'));
    item.importedAt = QDateTime::currentDateTimeUtc();
    return item;
}

// The hue moves by 3 degrees per index, so the 100 icons main asks for take the hues 0 to 297
// without repeating, and no two files hold the same picture.
QByteArray distinctPng(int index)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(index * 3 % 360, 200, 100 + index % 150));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Missing parent folders are made first, since QFile creates only the file. A failed open or a
// short write is reported on stderr and the run goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir root;

    {
        ConfigurationStore store(root.filePath(QStringLiteral("records")), QString(), QString());
        QList<IconReplacement> records;
        for (int i = 0; i < 1000; ++i)
            records << record(i);
        // The 1,000 records go into the store's file in one write, outside the timed work, in
        // place of 1,000 separate saves.
        writeFile(store.replacementsURL(), encodeJson(listToJson(records)));

        // The counter runs on across repetitions, so the saves use 5000 to 5019 and none repeats
        // an identifier already in the file. The replacing case keeps to index 500, which the
        // prepared file holds from the start.
        int next = 0;
        bench::measure("load 1,000 replacement records", 20, [&] { (void)store.loadReplacements(); });
        bench::measure("save one new record into 1,000", 20, [&] { store.saveReplacement(record(5000 + next++)); });
        bench::measure("replace one record among 1,000", 20, [&] { store.saveReplacement(record(500)); });
    }

    {
        const QString resources = root.filePath(QStringLiteral("resources"));
        QJsonArray icons;
        for (int i = 0; i < 100; ++i) {
            const QString file = QStringLiteral("icon-%1.png").arg(i);
            writeFile(resources + QStringLiteral("/DefaultLibraryIcons/") + file, distinctPng(i));
            icons.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("默认 %1").arg(i)},
                                     {QStringLiteral("file"), file}});
        }
        writeFile(resources + QStringLiteral("/DefaultLibraryIcons/manifest.json"),
                  encodeJson(QJsonObject{{QStringLiteral("icons"), icons}}));

        QList<IconLibraryItem> items;
        for (int i = 0; i < 2000; ++i)
            items << libraryItem(i);
        const QByteArray library = encodeJson(listToJson(items));

        ConfigurationStore store(root.filePath(QStringLiteral("library")), resources, QString());
        writeFile(store.libraryManifestURL(), library);
        int added = 0;
        // Runs once, as the first call changes the library: a second repetition would find the
        // icons present, which is the case measured next.
        bench::measure("install 100 default icons into 2,000 items", 1,
                       [&] { added = store.installBundledLibraryIconsIfNeeded(true); });
        std::printf("  added %d, library now %lld items\n", added, static_cast<long long>(store.loadLibraryItems().size()));
        bench::measure("forced install again, all 100 already present", 1,
                       [&] { added = store.installBundledLibraryIconsIfNeeded(true); });
        std::printf("  added %d\n", added);
    }
    return 0;
}

/*
 * Follows library icons through import, renaming, export and deletion, comparing the list file
 * library-icons.json with the files in LibraryIcons. A stored file is named after a hash of its
 * bytes plus the extension of its source, and this makes the same content with the same extension
 * one item. Some tests write the list by hand to reach states that importing does not produce,
 * such as two items sharing a file or names that point outside the folder. Failures are checked
 * together with what must stay unchanged on disk.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"
#include "platform/FileError.h"
#include "services/ConfigurationStoreError.h"
#include "services/WhitespaceTrimming.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

// The first 12 hexadecimal digits of the SHA-256 hash, worked out here independently of the store.
// A stored file is then called "library-", these digits, a dot and the extension.
QString digestOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
}

QStringList displayNamesOf(const QList<IconLibraryItem> &items)
{
    QStringList names;
    for (const IconLibraryItem &item : items)
        names << item.displayName;
    return names;
}

} // namespace

using ConfigurationStoreLibrary = StoreTest;

TEST_F(ConfigurationStoreLibrary, ImportingAFileStoresItUnderItsContentName)
{
    // PNG bytes under a .tiff name: the extension is taken from the source name and the bytes are
    // stored as they are, without conversion.
    const QByteArray bytes = pngBytes(Qt::red);
    const QString source = folder.writeFile(QStringLiteral("in/Sunset.tiff"), bytes);

    const IconLibraryItem item = store.importLibraryIcon(source);

    EXPECT_EQ(item.displayName, QStringLiteral("Sunset"));
    EXPECT_EQ(item.originalFileName, QStringLiteral("Sunset.tiff"));
    EXPECT_EQ(item.fileName, QStringLiteral("library-") + digestOf(bytes) + QStringLiteral(".tiff"));
    EXPECT_FALSE(item.id.isNull());
    // The import time comes from the clock, so a few seconds are allowed for a slow run.
    EXPECT_LE(qAbs(item.importedAt.secsTo(QDateTime::currentDateTimeUtc())), 5);
    EXPECT_EQ(folder.readFile(QStringLiteral("support/LibraryIcons/") + item.fileName), bytes);
    EXPECT_EQ(store.libraryIconURL(item.fileName), inSupport(QStringLiteral("LibraryIcons/") + item.fileName));

    const QList<IconLibraryItem> items = store.loadLibraryItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().id, item.id);
    // The returned item still has milliseconds but the list keeps whole seconds: 08:30:00.742 is
    // read back as 08:30:00. The two items therefore cannot simply be compared as a whole.
    EXPECT_EQ(items.first().importedAt, item.importedAt.addMSecs(-item.importedAt.time().msec()));

    // Read as raw JSON because a loaded QUuid no longer shows how it was written: upper case and
    // without braces.
    const QJsonObject written = parseJson(folder.readFile(QStringLiteral("support/library-icons.json")))
                                    ->toArray().at(0).toObject();
    EXPECT_EQ(written.value(QLatin1String("id")).toString(), item.id.toString(QUuid::WithoutBraces).toUpper());
}

TEST_F(ConfigurationStoreLibrary, DisplayNameGivenOrTakenFromTheFileName)
{
    // Only the last extension is split off, so archive.tar.gz gives the name archive.tar and the
    // extension gz. A file without an extension is stored as png, and a given name replaces the
    // one from the file.
    const struct {
        const char *file;
        std::optional<QString> given;
        QString expected;
        const char *extension;
    } cases[] = {
        {"in/Sunset.tiff", std::nullopt, QStringLiteral("Sunset"), "tiff"},
        {"in/archive.tar.gz", std::nullopt, QStringLiteral("archive.tar"), "gz"},
        {"in/noextension", std::nullopt, QStringLiteral("noextension"), "png"},
        {"in/given.png", QStringLiteral("星空"), QStringLiteral("星空"), "png"},
    };
    int colour = 0;
    for (const auto &c : cases) {
        // Each case needs a different colour. With equal bytes, the two cases stored as png would
        // be one item, and the last would return the name "noextension" instead of the given one.
        const QString source = folder.writeFile(QString::fromLatin1(c.file), pngBytes(QColor(colour++, 0, 0)));
        const IconLibraryItem item = store.importLibraryIcon(source, c.given);
        EXPECT_EQ(item.displayName, c.expected) << c.file;
        EXPECT_TRUE(item.fileName.endsWith(QLatin1Char('.') + QString::fromLatin1(c.extension))) << c.file;
    }
}

TEST_F(ConfigurationStoreLibrary, TheSameContentReturnsTheExistingItemUnchanged)
{
    const QByteArray bytes = pngBytes(Qt::green);
    const IconLibraryItem first = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/first.png"), bytes));
    // Kept as raw bytes, so that any change to the list shows up, including a new order or date.
    const QByteArray listBefore = folder.readFile(QStringLiteral("support/library-icons.json"));

    const IconLibraryItem again = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/first.png"), bytes));
    // A different file name and an explicit display name change nothing either: the existing item
    // wins over both.
    const IconLibraryItem copy =
        store.importLibraryIcon(folder.writeFile(QStringLiteral("in/copy.png"), bytes), QStringLiteral("Other"));

    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(copy.id, first.id);
    EXPECT_EQ(copy.displayName, QStringLiteral("first"));
    EXPECT_EQ(copy.originalFileName, QStringLiteral("first.png"));
    EXPECT_EQ(folder.readFile(QStringLiteral("support/library-icons.json")), listBefore);
    EXPECT_EQ(entriesOf(store.libraryDirectory()).size(), 1);

    // The extension is part of the name: another case gives another item.
    const IconLibraryItem upper = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/first.PNG"), bytes));
    // The hash is the same, but .PNG and .png make two stored names. Seeing two files requires a
    // file system that tells upper and lower case apart.
    EXPECT_NE(upper.id, first.id);
    EXPECT_EQ(store.loadLibraryItems().size(), 2);
    EXPECT_EQ(entriesOf(store.libraryDirectory()).size(), 2);
}

TEST_F(ConfigurationStoreLibrary, NewItemsGoFirstAndRenamingKeepsThePosition)
{
    const struct {
        const char *name;
        Qt::GlobalColor colour;
    } imports[] = {{"one", Qt::red}, {"two", Qt::green}, {"three", Qt::blue}};
    for (const auto &i : imports)
        store.importLibraryIcon(folder.writeFile(QStringLiteral("in/%1.png").arg(QString::fromLatin1(i.name)),
                                                 pngBytes(i.colour)));
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()),
              QStringList({QStringLiteral("three"), QStringLiteral("two"), QStringLiteral("one")}));

    // A copy taken before the renaming, used below to show that identifier, date and file name
    // stay as they were.
    const IconLibraryItem two = store.loadLibraryItems().at(1);
    store.renameLibraryItem(two, QStringLiteral("  Notes  "));
    const QList<IconLibraryItem> items = store.loadLibraryItems();
    EXPECT_EQ(displayNamesOf(items), QStringList({QStringLiteral("three"), QStringLiteral("Notes"), QStringLiteral("one")}));
    // Equality with the renamed copy covers the whole item, not just the name that was trimmed and
    // changed.
    EXPECT_EQ(items.at(1), two.renamed(QStringLiteral("Notes")));
}

TEST_F(ConfigurationStoreLibrary, RenamingTrimsSpacesAndLineBreaksAndRefusesEmptyNames)
{
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), pngBytes(Qt::red)));
    const QByteArray listBefore = folder.readFile(QStringLiteral("support/library-icons.json"));
    // Covers a null string, spaces, line breaks and tabs, then white space beyond ASCII: the
    // ideographic space, the line separator and the next-line character. A name left empty after
    // trimming is refused.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral(" \n\r\n "), QStringLiteral("\t \t"),
                                 QString(QChar(0x3000)) + QChar(0x2028) + QChar(0x85)}) {
        EXPECT_EQ(errorCodeOf([&] { store.renameLibraryItem(item, blank); }),
                  ConfigurationStoreError::Code::emptyLibraryName);
    }
    // The refused names must not have caused the list to be rewritten with other content.
    EXPECT_EQ(folder.readFile(QStringLiteral("support/library-icons.json")), listBefore);

    store.renameLibraryItem(item, QString(QChar(0x3000)) + QStringLiteral("图标\n"));
    EXPECT_EQ(store.loadLibraryItems().first().displayName, QStringLiteral("图标"));

    // These cases call the trimming function directly. White space is removed at both ends only:
    // "a\tb" keeps its inner tab, while a leading no-break space, a paragraph separator and the
    // vertical tab and form feed controls go.
    const struct {
        QString input;
        QString expected;
    } trims[] = {
        {QStringLiteral("  Notes  "), QStringLiteral("Notes")},
        {QStringLiteral("\tTab\t"), QStringLiteral("Tab")},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        {QStringLiteral("\u00A0a b\u2029"), QStringLiteral("a b")},
        {QStringLiteral("\x0B\x0C x"), QStringLiteral("x")},
    };
    for (const auto &t : trims)
        EXPECT_EQ(trimmedWhitespaceAndNewlines(t.input), t.expected) << t.input.toStdString();
}

TEST_F(ConfigurationStoreLibrary, RenamingAnItemNoLongerInTheListFails)
{
    store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), pngBytes(Qt::red)));
    // Has a fresh identifier that no listed item shares. Renaming must report this instead of
    // adding the item to the list.
    const IconLibraryItem stranger = libraryItem(QStringLiteral("gone"), QStringLiteral("library-000000000000.png"));
    EXPECT_EQ(errorCodeOf([&] { store.renameLibraryItem(stranger, QStringLiteral("new")); }),
              ConfigurationStoreError::Code::libraryItemNotFound);
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()), QStringList({QStringLiteral("a")}));
}

TEST_F(ConfigurationStoreLibrary, DeletingRemovesTheFileOnlyWhenNoOtherItemNamesIt)
{
    const QByteArray bytes = pngBytes(Qt::red);
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), bytes));
    // A list edited by hand may name one file twice.
    IconLibraryItem twin = libraryItem(QStringLiteral("twin"), item.fileName);
    // Written directly, because importing the same content returns the existing item and cannot
    // produce two items for one file.
    folder.writeFile(QStringLiteral("support/library-icons.json"),
                     encodeJson(listToJson(QList<IconLibraryItem>({item, twin}))));

    // The twin still names the file, so only the list entry goes.
    store.deleteLibraryItem(item);
    EXPECT_EQ(displayNamesOf(store.loadLibraryItems()), QStringList({QStringLiteral("twin")}));
    EXPECT_TRUE(exists(store.libraryIconURL(item.fileName)));

    // This was the last item naming the file, so the file is removed together with the entry.
    store.deleteLibraryItem(twin);
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
    EXPECT_FALSE(exists(store.libraryIconURL(item.fileName)));
}

TEST_F(ConfigurationStoreLibrary, DeletingAnItemNotInTheListStillRemovesItsUnnamedFile)
{
    const IconLibraryItem kept = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), pngBytes(Qt::red)));
    // A file in the library folder that the list does not mention, as may remain when the list has
    // been changed separately.
    const QString orphan = folder.writeFile(QStringLiteral("support/LibraryIcons/library-orphan.png"), "x");
    // There is no entry to remove, but no listed item names the file either, so it is deleted. The
    // kept item shows that the list is not disturbed.
    store.deleteLibraryItem(libraryItem(QStringLiteral("gone"), QStringLiteral("library-orphan.png")));
    EXPECT_FALSE(exists(orphan));
    ASSERT_EQ(store.loadLibraryItems().size(), 1);
    EXPECT_EQ(store.loadLibraryItems().first().id, kept.id);
}

TEST_F(ConfigurationStoreLibrary, HostileFileNamesInTheListNeverReachOutsideTheFolder)
{
    // Two files at the places the names lead to. From support/LibraryIcons, "../../victim.png" is
    // the one in the temporary folder, while "../victim.png" and "sub/../../victim.png" are the
    // one in support.
    const QString victim = folder.writeFile(QStringLiteral("victim.png"), "keep me");
    folder.writeFile(QStringLiteral("support/victim.png"), "keep me too");
    const QString exportTarget = folder.filePath(QStringLiteral("out/export.png"));
    for (const char *name : {"../../victim.png", "../victim.png", "..", ".", "", "sub/../../victim.png"}) {
        const IconLibraryItem hostile = libraryItem(QStringLiteral("evil"), QString::fromLatin1(name));
        folder.writeFile(QStringLiteral("support/library-icons.json"),
                         encodeJson(listToJson(QList<IconLibraryItem>({hostile}))));
        // A refused name gives an empty path, which the export then reports as a missing file. The
        // names "..", "." and "" would otherwise stand for folders.
        EXPECT_TRUE(store.libraryIconURL(hostile.fileName).isEmpty()) << name;
        EXPECT_EQ(errorCodeOf([&] { store.exportLibraryItem(hostile, exportTarget); }),
                  ConfigurationStoreError::Code::libraryFileMissing)
            << name;
        // Deleting still takes the entry out of the list although no file may be removed for it,
        // so a bad entry does not stay forever.
        store.deleteLibraryItem(hostile);
        EXPECT_TRUE(store.loadLibraryItems().isEmpty()) << name;
    }
    EXPECT_EQ(folder.readFile(QStringLiteral("victim.png")), QByteArray("keep me"));
    EXPECT_EQ(folder.readFile(QStringLiteral("support/victim.png")), QByteArray("keep me too"));
    EXPECT_FALSE(exists(exportTarget));
    EXPECT_TRUE(exists(victim));
}

TEST_F(ConfigurationStoreLibrary, ExportCopiesTheStoredBytesReplacingWhatIsThere)
{
    const QByteArray bytes = pngBytes(Qt::red);
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), bytes));
    const QString fileTarget = folder.writeFile(QStringLiteral("out/existing.png"), "old");
    // A folder that is not empty, to check that the export replaces it with the file instead of
    // copying into it or failing.
    const QString folderTarget = folder.makeFolder(QStringLiteral("out/folder.png"));
    folder.writeFile(QStringLiteral("out/folder.png/inner"), "old");

    store.exportLibraryItem(item, fileTarget);
    store.exportLibraryItem(item, folderTarget);
    EXPECT_EQ(folder.readFile(QStringLiteral("out/existing.png")), bytes);
    EXPECT_EQ(folder.readFile(QStringLiteral("out/folder.png")), bytes);

    // The item list is not read: a deleted item whose file is still there exports.
    folder.writeFile(QStringLiteral("support/library-icons.json"), "[]");
    // Exporting depends only on the file name in the item passed in, so the emptied list makes no
    // difference.
    store.exportLibraryItem(item, folder.filePath(QStringLiteral("out/after.png")));
    EXPECT_EQ(folder.readFile(QStringLiteral("out/after.png")), bytes);
}

TEST_F(ConfigurationStoreLibrary, ExportOfAMissingFileFails)
{
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), pngBytes(Qt::red)));
    // Removes the stored file without the store's knowledge. The export has to notice this before
    // it replaces the target, or the old file there would be lost for nothing.
    QFile::remove(store.libraryIconURL(item.fileName));
    const QString target = folder.writeFile(QStringLiteral("out/existing.png"), "old");
    EXPECT_EQ(errorCodeOf([&] { store.exportLibraryItem(item, target); }),
              ConfigurationStoreError::Code::libraryFileMissing);
    EXPECT_EQ(folder.readFile(QStringLiteral("out/existing.png")), QByteArray("old"));
}

TEST_F(ConfigurationStoreLibrary, ExportOntoItsOwnStoredFileLeavesItIntact)
{
    const QByteArray bytes = pngBytes(Qt::red);
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), bytes));
    const QString stored = store.libraryIconURL(item.fileName);
    // A second path to the same stored file through a linked folder. Comparing the paths as text
    // would miss that source and target are one file, and replacing the target would then destroy
    // the source.
    const QString alias = folder.filePath(QStringLiteral("alias"));
    QFile::link(store.libraryDirectory(), alias);

    store.exportLibraryItem(item, stored);
    store.exportLibraryItem(item, alias + QLatin1Char('/') + item.fileName);
    EXPECT_EQ(folder.readFile(QStringLiteral("support/LibraryIcons/") + item.fileName), bytes);
}

TEST_F(ConfigurationStoreLibrary, ExportOntoAFolderHoldingTheStoredFileIsRefused)
{
    const QByteArray bytes = pngBytes(Qt::red);
    const IconLibraryItem item = store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), bytes));
    // The library folder and two folders above it. Replacing any of them with the exported file
    // would remove the stored icon and the rest of the library with it, so the export has to
    // refuse before touching the target.
    for (const QString &target : {store.libraryDirectory(), supportPath(), folder.path()}) {
        EXPECT_EQ(errorCodeOf([&] { store.exportLibraryItem(item, target); }),
                  ConfigurationStoreError::Code::libraryExportTargetHoldsLibrary)
            << target.toStdString();
    }
    EXPECT_EQ(folder.readFile(QStringLiteral("support/LibraryIcons/") + item.fileName), bytes);
    EXPECT_EQ(store.loadLibraryItems().size(), 1);
}

TEST_F(ConfigurationStoreLibrary, ImportingAnImageFromMemoryStoresItsPng)
{
    // The two bitmaps differ in colour and size to show which one is stored. The 64 by 64 blue one
    // is expected, the larger of the two, although the image's own size is 32 by 32.
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage large(64, 64, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    const IconImage image(QSizeF(32, 32), {small, large});

    const IconLibraryItem item =
        store.importLibraryImage(image, QStringLiteral("Safari"), QStringLiteral("com.apple.Safari.png"));
    EXPECT_EQ(item.displayName, QStringLiteral("Safari"));
    EXPECT_EQ(item.originalFileName, QStringLiteral("com.apple.Safari.png"));
    const QByteArray stored = folder.readFile(QStringLiteral("support/LibraryIcons/") + item.fileName);
    // The name is the hash of the encoded PNG as it lies on disk, so it follows the same rule as
    // an imported file.
    EXPECT_EQ(item.fileName, QStringLiteral("library-") + digestOf(stored) + QStringLiteral(".png"));
    const QImage read = QImage::fromData(stored, "png");
    EXPECT_EQ(read.size(), QSize(64, 64));
    EXPECT_EQ(read.pixelColor(3, 3), QColor(Qt::blue));

    // The same picture again gives the same bytes, hence the same item.
    const IconLibraryItem again = store.importLibraryImage(IconImage(QSizeF(32, 32), {small, large}),
                                                           QStringLiteral("Other"), QStringLiteral("x.png"));
    // This holds only while encoding the same bitmaps gives identical bytes. The new names are
    // ignored, as with files.
    EXPECT_EQ(again.id, item.id);
    EXPECT_EQ(store.loadLibraryItems().size(), 1);
}

TEST_F(ConfigurationStoreLibrary, AnImageWithoutBitmapsFailsBeforeAnythingIsWritten)
{
    // Three ways to have no bitmap: a default image, a size with an empty list, and an image made
    // from a null QImage.
    for (const IconImage &image : {IconImage(), IconImage(QSizeF(32, 32), {}), IconImage::fromImage(QImage())}) {
        EXPECT_EQ(errorCodeOf([&] { store.importLibraryImage(image, QStringLiteral("a"), QStringLiteral("a.png")); }),
                  ConfigurationStoreError::Code::imageEncodingFailed);
    }
    // The support folder does not exist, so the encoding has to come before any folder is created.
    EXPECT_FALSE(exists(supportPath()));
}

TEST_F(ConfigurationStoreLibrary, ImportingAnUnreadableFileFailsWithoutAnItem)
{
    // Reading problems surface as FileError and not as a store error, which is why errorCodeOf is
    // not used here.
    EXPECT_THROW(store.importLibraryIcon(folder.path() + QStringLiteral("/missing.png")), FileError);
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
}

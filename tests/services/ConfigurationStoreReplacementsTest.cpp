/*
 * Checks how the store keeps replacement records in replacements.json and icon images in "Icons".
 * Most tests change something through the store and then read the file itself, because order,
 * duplicates and date precision on disk matter as well as what loading returns. Changes are keyed
 * by identifier and are judged by their end result: a batch that is refused, or that ends where it
 * began, must leave the file as it was. The image tests cover how file names are derived and that
 * no name leads out of the "Icons" folder.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"
#include "platform/FileError.h"
#include "services/ConfigurationStore.h"
#include "services/ConfigurationStoreError.h"
#include "services/ThemeIconRendererError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

// Reads the file without going through the store. The expectations only record a failure and do
// not stop the test, so a file that cannot be parsed yields an empty array instead of reading an
// empty optional.
QJsonArray fileArray(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const std::optional<QJsonValue> json = parseJson(file.readAll());
    EXPECT_TRUE(json && json->isArray());
    return json ? json->toArray() : QJsonArray();
}

// Keeps the order of the file, which is what the sorting tests compare. A record without the key
// shows up as an empty string.
QStringList identifiersIn(const QJsonArray &array)
{
    QStringList identifiers;
    for (const QJsonValue &value : array)
        identifiers << value.toObject().value(QLatin1String("bundleIdentifier")).toString();
    return identifiers;
}

} // namespace

using ConfigurationStoreReplacements = StoreTest;

TEST(ConfigurationStoreLocation, DefaultSupportFolderIsSorvellaInTheDataLocation)
{
    sorvella::testing::TemporaryFolder home;
    // An unset variable and an empty one both read as empty here, so the clean-up at the end
    // unsets the variable in both cases.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Has to be set before the store is constructed, because the default folder is derived from
    // it.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const ConfigurationStore store;
    EXPECT_EQ(store.supportDirectory(), home.path() + QStringLiteral("/Sorvella"));
    EXPECT_EQ(ConfigurationStore::defaultSupportDirectory(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Sorvella"));
    EXPECT_FALSE(exists(store.supportDirectory()));
    // The environment belongs to the whole process; without this, later tests would resolve their
    // data location to this test's temporary folder.
    if (previous.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

TEST_F(ConfigurationStoreReplacements, PathsLieDirectlyInTheSupportFolderAndCreatingTouchesNothing)
{
    const struct {
        QString path;
        const char *name;
    } layout[] = {
        {store.iconsDirectory(), "Icons"},
        {store.replacementsURL(), "replacements.json"},
        {store.libraryDirectory(), "LibraryIcons"},
        {store.libraryManifestURL(), "library-icons.json"},
        {store.bundledLibrarySeedMarkerURL(), "default-library-icons-installed-v1"},
        {store.operationLogURL(), "operation-log.json"},
        {store.backupsDirectory(), "Backups"},
    };
    for (const auto &entry : layout)
        EXPECT_EQ(entry.path, inSupport(QString::fromLatin1(entry.name))) << entry.name;
    EXPECT_EQ(store.supportDirectory(), supportPath());
    EXPECT_EQ(store.storedIconURL(QStringLiteral("a-1.png")), inSupport(QStringLiteral("Icons/a-1.png")));

    // Files that do not exist load as empty results, and neither loading nor asking for a path
    // creates the support folder.
    EXPECT_TRUE(store.loadReplacements().isEmpty());
    EXPECT_TRUE(store.loadOperationLog().isEmpty());
    EXPECT_TRUE(store.loadLibraryItems().isEmpty());
    EXPECT_FALSE(exists(supportPath()));
}

// A change that changes nothing writes nothing, so it cannot fail on a
// support folder that cannot be written, and leaves an unreadable file alone.
TEST_F(ConfigurationStoreReplacements, ChangeThatChangesNothingWritesNothing)
{
    // Encoded from the same record that the cases below save again, so saving it is no change.
    const QByteArray saved = encodeJson(listToJson(QList<IconReplacement>{replacement(QStringLiteral("com.a"))}));
    const struct {
        const char *name;
        std::optional<QByteArray> file; // none: no file at all
        std::function<void(ConfigurationStore &)> change;
    } cases[] = {
        {"removal from a missing file", std::nullopt,
         [](ConfigurationStore &s) { s.removeReplacement(QStringLiteral("com.none")); }},
        {"removal of an identifier without a record", saved,
         [](ConfigurationStore &s) { s.removeReplacement(QStringLiteral("com.none")); }},
        {"removal from an unreadable file", QByteArray("{ not json"),
         [](ConfigurationStore &s) { s.removeReplacement(QStringLiteral("com.a")); }},
        {"saving the record that is saved already", saved,
         [](ConfigurationStore &s) { s.saveReplacement(replacement(QStringLiteral("com.a"))); }},
        {"a removal undone by a save in the same change", saved,
         [](ConfigurationStore &s) {
             // The removal alone would be a change, but the save after it restores the same
             // record. What counts is the state after the whole list, so nothing is written.
             s.changeReplacements({{QStringLiteral("com.a"), std::nullopt},
                                   {QStringLiteral("com.a"), replacement(QStringLiteral("com.a"))}});
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own file, or from no support folder at all, so a file left by
        // the case before cannot hide a write.
        QDir(supportPath()).removeRecursively();
        if (c.file)
            folder.writeFile(QStringLiteral("support/replacements.json"), *c.file);
        const QStringList entriesBefore = entriesOf(supportPath());
        // For a missing file this is an invalid date, and it compares equal to the invalid date
        // read again afterwards.
        const QDateTime modifiedBefore = QFileInfo(store.replacementsURL()).lastModified();

        c.change(store);

        EXPECT_EQ(entriesOf(supportPath()), entriesBefore);
        // Builds a new QFileInfo, because an existing one may answer from its cache and miss a
        // rewrite.
        EXPECT_EQ(QFileInfo(store.replacementsURL()).lastModified(), modifiedBefore);
        if (c.file) {
            EXPECT_EQ(folder.readFile(QStringLiteral("support/replacements.json")), *c.file);
        }
    }

    // Even where the support folder cannot exist (its parent is a file), removing nothing succeeds.
    folder.writeFile(QStringLiteral("plain-file"), "x");
    // A path below a regular file cannot be created whatever the user's rights are, so this also
    // holds when the tests run as root.
    ConfigurationStore unwritable(folder.path() + QStringLiteral("/plain-file/support"), QString(), QString());
    EXPECT_NO_THROW(unwritable.removeReplacement(QStringLiteral("com.none")));
    // The counterpart: a real change does have to write and fails here, which shows that the
    // removal above succeeded because it did not try.
    EXPECT_ANY_THROW(unwritable.saveReplacement(replacement(QStringLiteral("com.a"))));
}

TEST_F(ConfigurationStoreReplacements, ChangesOfOneCallAreAppliedInOrderAndWrittenOnce)
{
    store.saveReplacement(replacement(QStringLiteral("com.b")));
    store.saveReplacement(replacement(QStringLiteral("com.c")));
    IconReplacement newer = replacement(QStringLiteral("com.a"), QStringLiteral("com.a-0123456789ab.png"));
    newer.appVersion = QStringLiteral("2.0");

    // Starting from b and c: a is added, b is removed, a is replaced by the newer record and d is
    // added. That leaves a, c and d, with the last change to a winning.
    store.changeReplacements({{QStringLiteral("com.a"), replacement(QStringLiteral("com.a"))},
                              {QStringLiteral("com.b"), std::nullopt},
                              {QStringLiteral("com.a"), newer},
                              {QStringLiteral("com.d"), replacement(QStringLiteral("com.d"))}});

    EXPECT_EQ(identifiersIn(fileArray(store.replacementsURL())),
              QStringList({QStringLiteral("com.a"), QStringLiteral("com.c"), QStringLiteral("com.d")}));
    EXPECT_EQ(store.loadReplacements().value(QStringLiteral("com.a")), newer);
}

TEST_F(ConfigurationStoreReplacements, ARecordNotKeptUnderItsOwnIdentifierIsRefusedAndNothingIsWritten)
{
    store.saveReplacement(replacement(QStringLiteral("com.a")));
    const QByteArray before = folder.readFile(QStringLiteral("support/replacements.json"));
    const IconReplacement anonymous = replacement(QString());
    // In order: an empty key with an empty record identifier, a valid save followed by a removal
    // with an empty key, and a key that differs from the identifier in its record. The second
    // shows that a batch is refused as a whole, since com.b must not be saved either.
    const QList<QList<ReplacementChange>> refused = {
        {{QString(), anonymous}},
        {{QStringLiteral("com.b"), replacement(QStringLiteral("com.b"))}, {QString(), std::nullopt}},
        {{QStringLiteral("com.c"), replacement(QStringLiteral("com.d"))}},
    };
    for (const QList<ReplacementChange> &changes : refused) {
        // Caught by hand because the code inside the error is checked, not only its type. The
        // added failure covers a call that does not throw.
        try {
            store.changeReplacements(changes);
            ADD_FAILURE() << "the change was written";
        } catch (const ConfigurationStoreError &error) {
            EXPECT_EQ(error.code(), ConfigurationStoreError::Code::recordWithoutIdentifier);
        }
        EXPECT_EQ(folder.readFile(QStringLiteral("support/replacements.json")), before);
    }
}

TEST_F(ConfigurationStoreReplacements, RecordsAreWrittenSortedByCodePointAndReplacedByIdentifier)
{
    // "Z" sorts before "a"; a character beyond U+FFFF after one just below it.
    const QString high = QStringLiteral("com.x.") + QString::fromUcs4(U"\U0001F600");
    // This pair tells code point order from QString's own order. U+1F600 is stored as the units
    // D83D DE00, and D83D is less than FF5A, so comparing UTF-16 units would put it first. By code
    // point, FF5A comes before 1F600.
    const QString belowHigh = QStringLiteral("com.x.") + QString(QChar(0xFF5A));
    // Saved out of order on purpose, so the sorted file cannot simply be the order of saving.
    const QStringList saved = {QStringLiteral("com.b"), high, QStringLiteral("com.a"), belowHigh,
                               QStringLiteral("com.Z")};
    for (const QString &identifier : saved)
        store.saveReplacement(replacement(identifier));

    IconReplacement newer = replacement(QStringLiteral("com.a"), QStringLiteral("com.a-0123456789ab.png"));
    newer.appVersion = QStringLiteral("2.0");
    // Replaces the record of com.a instead of adding one, so five records remain, and four after
    // the removal below.
    store.saveReplacement(newer);

    EXPECT_EQ(identifiersIn(fileArray(store.replacementsURL())),
              QStringList({QStringLiteral("com.Z"), QStringLiteral("com.a"), QStringLiteral("com.b"), belowHigh, high}));
    const QMap<QString, IconReplacement> loaded = store.loadReplacements();
    EXPECT_EQ(loaded.size(), 5);
    EXPECT_EQ(loaded.value(QStringLiteral("com.a")), newer);

    store.removeReplacement(QStringLiteral("com.b"));
    EXPECT_FALSE(store.loadReplacements().contains(QStringLiteral("com.b")));
    EXPECT_EQ(store.loadReplacements().size(), 4);
}

TEST_F(ConfigurationStoreReplacements, DatesAreWrittenInWholeSecondsAndReadBackTruncated)
{
    IconReplacement record = replacement(QStringLiteral("com.example.app"));
    // This is 08:30:00.123 UTC on 1 March 2025. The 123 milliseconds are dropped on writing, so
    // the value read back ends in 800000 instead of 800123.
    record.appliedAt = QDateTime::fromMSecsSinceEpoch(1740817800123, Qt::UTC);
    record.appModificationDate = QDateTime::fromMSecsSinceEpoch(1740817700999, Qt::UTC);
    store.saveReplacement(record);

    const QJsonObject written = fileArray(store.replacementsURL()).at(0).toObject();
    EXPECT_EQ(written.value(QLatin1String("appliedAt")).toString(), QStringLiteral("2025-03-01T08:30:00Z"));
    const IconReplacement loaded = store.loadReplacements().value(record.bundleIdentifier);
    EXPECT_EQ(loaded.appliedAt, QDateTime::fromMSecsSinceEpoch(1740817800000, Qt::UTC));
    // Equality includes the milliseconds, so a record kept in memory can differ from its own saved
    // copy. Compare with a loaded record where that matters.
    EXPECT_NE(loaded, record);
}

TEST_F(ConfigurationStoreReplacements, TwoRecordsWithOneIdentifierLoadAsTheFirstAndAreWrittenOnce)
{
    IconReplacement first = replacement(QStringLiteral("com.dup"));
    first.appVersion = QStringLiteral("first");
    IconReplacement second = replacement(QStringLiteral("com.dup"));
    second.appVersion = QStringLiteral("second");
    // Written directly, because the store keeps one record for each identifier and would not
    // produce such a file itself.
    folder.writeFile(QStringLiteral("support/replacements.json"),
                     encodeJson(QJsonArray({toJson(first), toJson(second)})));

    const QMap<QString, IconReplacement> loaded = store.loadReplacements();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.value(QStringLiteral("com.dup")).appVersion, QStringLiteral("first"));

    // Saving an unrelated record rewrites the whole file from what was loaded, so the second
    // com.dup record is gone for good after this.
    store.saveReplacement(replacement(QStringLiteral("com.other")));
    EXPECT_EQ(identifiersIn(fileArray(store.replacementsURL())),
              QStringList({QStringLiteral("com.dup"), QStringLiteral("com.other")}));
}

TEST_F(ConfigurationStoreReplacements, IconCopiesAreNamedByContentAndExtension)
{
    const QByteArray red = pngBytes(Qt::red);
    // The first 12 hex digits of the SHA-256 of the source's bytes, which is 6 bytes of the hash.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(red, QCryptographicHash::Sha256).toHex().left(12));
    // The extension keeps its case, a source without one gets ".png", and "/" in an identifier
    // becomes "-" so that the name stays a single file name. The JPG row holds PNG bytes: the
    // extension comes from the source's name, not from its content.
    const struct {
        const char *source;
        const char *identifier;
        QString expected;
    } cases[] = {
        {"in/red.png", "com.example.app", QStringLiteral("com.example.app-") + digest + QStringLiteral(".png")},
        {"in/RED.JPG", "com.example.app", QStringLiteral("com.example.app-") + digest + QStringLiteral(".JPG")},
        {"in/red", "com.example.app", QStringLiteral("com.example.app-") + digest + QStringLiteral(".png")},
        {"in/red.png", "com/odd/id", QStringLiteral("com-odd-id-") + digest + QStringLiteral(".png")},
    };
    for (const auto &c : cases) {
        const QString source = folder.writeFile(QString::fromLatin1(c.source), red);
        const QString name = store.copyIconIntoStore(source, QString::fromLatin1(c.identifier));
        EXPECT_EQ(name, c.expected) << c.source;
        EXPECT_EQ(folder.readFile(QStringLiteral("support/Icons/") + name), red) << c.source;
    }
    // Four copies make three files, because the first and third rows lead to the same name.
    EXPECT_EQ(entriesOf(store.iconsDirectory()).size(), 3);
}

TEST_F(ConfigurationStoreReplacements, CopyingTheSameContentAgainKeepsTheFirstCopy)
{
    const QString source = folder.writeFile(QStringLiteral("in/icon.png"), pngBytes(Qt::red));
    const QString name = store.copyIconIntoStore(source, QStringLiteral("com.example.app"));
    // A stored copy is never compared or rewritten.
    folder.writeFile(QStringLiteral("support/Icons/") + name, "changed by hand");

    EXPECT_EQ(store.copyIconIntoStore(source, QStringLiteral("com.example.app")), name);
    EXPECT_EQ(folder.readFile(QStringLiteral("support/Icons/") + name), QByteArray("changed by hand"));

    const QString other = folder.writeFile(QStringLiteral("in/other.png"), pngBytes(Qt::blue));
    const QString otherName = store.copyIconIntoStore(other, QStringLiteral("com.example.app"));
    EXPECT_NE(otherName, name);
    QStringList both{name, otherName};
    // The digests decide which of the two names comes first, so the expected list is sorted
    // instead of written in a fixed order.
    both.sort();
    EXPECT_EQ(entriesOf(store.iconsDirectory()), both);
}

TEST_F(ConfigurationStoreReplacements, CopyingAnUnreadableSourceFailsAndWritesNothing)
{
    // The name depends on a digest of the content, so a source that cannot be read has no name to
    // be stored under.
    EXPECT_THROW(store.copyIconIntoStore(folder.path() + QStringLiteral("/missing.png"), QStringLiteral("com.a")),
                 FileError);
    EXPECT_TRUE(entriesOf(store.iconsDirectory()).isEmpty());
}

TEST_F(ConfigurationStoreReplacements, GeneratedThemeIconsOverwriteOneFileNamedByTheme)
{
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(32, 32, QImage::Format_ARGB32);
    blue.fill(Qt::blue);

    // The name is made of the identifier and the theme id, with "/" turned into "-" and dots kept.
    // It holds no digest, so unlike an imported icon a new image for the same pair overwrites the
    // old one.
    const QString name = store.storeGeneratedThemeIcon(IconImage::fromImage(red), QStringLiteral("com/x.app"),
                                                       QStringLiteral("Glass.Minimal"));
    EXPECT_EQ(name, QStringLiteral("com-x.app-Glass.Minimal.png"));
    EXPECT_EQ(store.storeGeneratedThemeIcon(IconImage::fromImage(blue), QStringLiteral("com/x.app"),
                                            QStringLiteral("Glass.Minimal")),
              name);
    // One pixel is enough to show that the second image replaced the first, since each is filled
    // with a single colour.
    EXPECT_EQ(QImage(store.storedIconURL(name)).pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(entriesOf(store.iconsDirectory()), QStringList({name}));

    // A theme id with "/" still names one file inside "Icons".
    EXPECT_EQ(store.storeGeneratedThemeIcon(IconImage::fromImage(red), QStringLiteral("com.a"),
                                            QStringLiteral("../../escape")),
              QStringLiteral("com.a-..-..-escape.png"));
    EXPECT_FALSE(exists(folder.path() + QStringLiteral("/escape.png")));

    // An empty image cannot be stored and is reported as a renderer error, not as a file error.
    EXPECT_THROW(store.storeGeneratedThemeIcon(IconImage(), QStringLiteral("com.a"), QStringLiteral("t")),
                 ThemeIconRendererError);
}

TEST_F(ConfigurationStoreReplacements, StoredIconNamesThatAreNoPlainFileNameFindNothing)
{
    // A real file for the escaping names to hit: from support/Icons, "../../secret.png" leads
    // exactly here. The lookup must refuse it for its form, not because nothing is there.
    folder.writeFile(QStringLiteral("secret.png"), "outside");
    // The result is an empty path, not an exception, so callers have to treat an empty path as no
    // icon. Joined to the folder as they are, "" and "." would name "Icons" itself, and ".." the
    // support folder.
    for (const char *name : {"", ".", "..", "../secret.png", "../../secret.png", "/etc/passwd", "sub/icon.png"})
        EXPECT_TRUE(store.storedIconURL(QString::fromLatin1(name)).isEmpty()) << name;
}

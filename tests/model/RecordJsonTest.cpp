/*
 * Checks how the model's records are written to JSON and read back. Fixture functions build one
 * known record of each kind, and the tests send it through toJson and fromJson, compare key sets
 * and exact texts, and read hand-written documents that must give the same record. A parameterised
 * table then spoils one key at a time and expects the whole record to be refused. The last tests
 * cover the date and UUID text forms on which the records depend. The fixtures are shared, so
 * changing a value in one also means changing the literal JSON that repeats it.
 */
#include "model/IconLibraryItem.h"
#include "model/IconReplacement.h"
#include "model/JsonForm.h"
#include "model/OperationLogEntry.h"
#include "model/RunJournalTarget.h"
#include "model/ThemeIconAsset.h"
#include "model/ThemePackageManifest.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// The zone is given explicitly because a QDateTime without one is local time, and the expected
// texts would then depend on the machine running the tests.
QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// Drops the order of the keys, so that a comparison tells only which keys are present. Order in
// the written text has its own test.
QSet<QString> keysOf(const QJsonObject &object)
{
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

QSet<QString> keySet(std::initializer_list<const char16_t *> keys)
{
    QSet<QString> set;
    for (const char16_t *key : keys)
        set.insert(QString::fromUtf16(key));
    return set;
}

// For documents that are expected to parse. A failure is recorded here and a null value returned,
// so the caller's comparison fails as well instead of dereferencing an empty optional.
QJsonValue parsed(const char *text)
{
    const std::optional<QJsonValue> value = parseJson(QByteArray(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(QJsonValue());
}

// All three optional fields are filled: the modification date, the theme ID and the icon file
// name. The same values appear as literal JSON in the test that reads the other platform's
// replacements.
IconReplacement fullReplacement()
{
    return IconReplacement{u"com.microsoft.VSCode"_s,
                           u"/Applications/Visual Studio Code.app"_s,
                           u"1.87.0"_s,
                           utc(2024, 3, 1, 12, 0, 0),
                           IconReplacementSource::theme,
                           u"Glass Minimal"_s,
                           u"glass-minimal"_s,
                           u"com.microsoft.VSCode-0123456789ab.png"_s,
                           utc(2024, 3, 5, 9, 15, 0)};
}

// The counterpart with those three optionals absent. Its date appears as "2024-01-02T03:04:05Z" in
// several expectations below.
IconReplacement sparseReplacement()
{
    return IconReplacement{u"com.example.App"_s,   u"/Applications/App.app"_s, u"2.0"_s,
                           std::nullopt,           IconReplacementSource::custom, u"自定义图标"_s,
                           std::nullopt,           std::nullopt,             utc(2024, 1, 2, 3, 4, 5)};
}

// The UUID is spelled in lower case here but expected in upper case in the JSON. QUuid compares by
// value, so the spelling matters only for the written text.
IconLibraryItem libraryItem()
{
    return IconLibraryItem{QUuid(u"6f9619ff-8b86-d011-b42d-00c04fc964ff"_s), u"蓝色圆角"_s, u"Blue Round.png"_s,
                           u"library-0123456789ab.png"_s, utc(2024, 6, 7, 8, 9, 10)};
}

OperationLogEntry logEntry()
{
    return OperationLogEntry{QUuid(u"a3bb189e-8bf9-3888-9912-ace4e6543002"_s),
                             OperationLogAction::applyTheme,
                             OperationLogResult::partial,
                             u"Visual Studio Code"_s,
                             u"com.microsoft.VSCode"_s,
                             u"已应用主题"_s,
                             utc(2024, 5, 1, 8, 30, 0)};
}

// The record before and the record after differ on purpose, so mixing up their keys on either side
// would break the comparison. Both checksums have 64 lower-case hexadecimal digits; the strict
// table below shows that shorter or upper-case ones are refused.
RunJournalTarget journalTarget()
{
    return RunJournalTarget{sparseReplacement(), utc(2024, 1, 2, 3, 4, 5), fullReplacement(),
                            u"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"_s,
                            JournaledIcon{u"60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752"_s}};
}

// The empty subtitle covers a required text that may be empty but not missing. Two icons are the
// fewest with which a change of order can be noticed.
ThemePackageManifest manifest()
{
    return ThemePackageManifest{1,
                                u"ocean"_s,
                                u"Ocean"_s,
                                u""_s,
                                ThemeVisualStyle::colorRound,
                                true,
                                {ThemeIconAsset{u"com.google.Chrome"_s, u"Google Chrome"_s, u"icons/chrome.png"_s},
                                 ThemeIconAsset{u"md.obsidian"_s, u"Obsidian"_s, u"icons/obsidian.png"_s}}};
}

// Compares field by field, so a failure names the field that differs. A field added to the
// manifest goes unchecked until it gets a line here.
void expectSameManifest(const ThemePackageManifest &actual, const ThemePackageManifest &expected)
{
    EXPECT_EQ(actual.formatVersion, expected.formatVersion);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.subtitle, expected.subtitle);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.requiresPro, expected.requiresPro);
    EXPECT_EQ(actual.icons, expected.icons);
}

} // namespace

TEST(RecordJson, ReplacementRoundTripsWithAllNineKeys)
{
    const IconReplacement record = fullReplacement();
    const QJsonObject object = toJson(record);
    // A round trip alone would not notice a key renamed in both the writer and the reader,
    // although files already stored would stop reading. The literal names catch that.
    EXPECT_EQ(keysOf(object), keySet({u"bundleIdentifier", u"appPath", u"appVersion", u"appModificationDate",
                                      u"source", u"displayName", u"themeID", u"iconFileName", u"appliedAt"}));
    EXPECT_EQ(object.value("source"_L1).toString(), u"theme"_s);
    EXPECT_EQ(object.value("appliedAt"_L1).toString(), u"2024-03-05T09:15:00Z"_s);
    // fromJson gives an optional; comparing it with a plain record holds only if it has a value
    // and that value is equal.
    EXPECT_EQ(fromJson<IconReplacement>(object), record);
}

TEST(RecordJson, ReplacementLeavesOutAbsentOptionalsOnly)
{
    const QJsonObject object = toJson(sparseReplacement());
    EXPECT_EQ(keysOf(object), keySet({u"bundleIdentifier", u"appPath", u"appVersion", u"source", u"displayName",
                                      u"appliedAt"}));
    const std::optional<IconReplacement> read = fromJson<IconReplacement>(object);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->appModificationDate);
    EXPECT_FALSE(read->themeID);
    EXPECT_FALSE(read->iconFileName);
    EXPECT_EQ(*read, sparseReplacement());

    IconReplacement emptyTheme = sparseReplacement();
    // This assigns a value, unlike std::nullopt: the theme ID is now present but empty and must
    // stay so through writing and reading.
    emptyTheme.themeID = QString();
    emptyTheme.displayName = QString();
    const QJsonObject withEmpty = toJson(emptyTheme);
    // Needed besides the next check, because toString() gives an empty string for a null or
    // missing value too and could not tell them apart.
    ASSERT_TRUE(withEmpty.value("themeID"_L1).isString());
    EXPECT_EQ(withEmpty.value("themeID"_L1).toString(), QString());
    const std::optional<IconReplacement> readEmpty = fromJson<IconReplacement>(withEmpty);
    ASSERT_TRUE(readEmpty && readEmpty->themeID);
    EXPECT_TRUE(readEmpty->themeID->isEmpty());
    EXPECT_EQ(*readEmpty, emptyTheme);
}

TEST(RecordJson, ReplacementOptionalNullReadsAbsentAndUnknownKeysAreIgnored)
{
    QJsonObject object = toJson(fullReplacement());
    // insert() replaces the value of an existing key, so the optional keys are present but null.
    // This must read just like a missing key.
    object.insert("themeID"_L1, QJsonValue::Null);
    object.insert("appModificationDate"_L1, QJsonValue::Null);
    object.insert("futureField"_L1, 42);
    const std::optional<IconReplacement> read = fromJson<IconReplacement>(object);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->themeID);
    EXPECT_FALSE(read->appModificationDate);
    // A neighbouring optional keeps its value, so the nulls and the unknown key affect nothing
    // beyond themselves.
    EXPECT_EQ(read->iconFileName, fullReplacement().iconFileName);
}

TEST(RecordJson, FractionOfSecondIsDroppedOnWrite)
{
    IconReplacement record = sparseReplacement();
    // Stored dates have whole seconds: 03:04:05.250 is written as 03:04:05 and reads back without
    // the 250 ms. A record carrying milliseconds is therefore not equal to itself after a round
    // trip, which the last check states.
    record.appliedAt = utc(2024, 1, 2, 3, 4, 5).addMSecs(250);
    const QJsonObject object = toJson(record);
    EXPECT_EQ(object.value("appliedAt"_L1).toString(), u"2024-01-02T03:04:05Z"_s);
    const std::optional<IconReplacement> read = fromJson<IconReplacement>(object);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->appliedAt, utc(2024, 1, 2, 3, 4, 5));
    EXPECT_NE(*read, record);
}

TEST(RecordJson, DatesAreWrittenInUtc)
{
    IconReplacement record = sparseReplacement();
    // The offset is given in seconds: 8 * 3600 is eight hours, so 11:04:05 there is 03:04:05 in
    // UTC.
    record.appliedAt = QDateTime(QDate(2024, 1, 2), QTime(11, 4, 5), QTimeZone(8 * 3600));
    EXPECT_EQ(toJson(record).value("appliedAt"_L1).toString(), u"2024-01-02T03:04:05Z"_s);
}

// A run's journal names each bundle's records before and after, its date and
// the icon bytes and what the bundle showed before; a bundle that had no
// record, a re-apply, and a journal from before the icon was kept leave keys out.
TEST(RecordJson, RunJournalTargetRoundTripsAndLeavesOutWhatIsAbsent)
{
    const RunJournalTarget full = journalTarget();
    const QJsonObject object = toJson(full);
    EXPECT_EQ(keysOf(object),
              keySet({u"recordBefore", u"dateBefore", u"recordAfter", u"iconChecksum", u"iconBefore"}));
    EXPECT_EQ(object.value("dateBefore"_L1).toString(), u"2024-01-02T03:04:05Z"_s);
    EXPECT_EQ(fromJson<RunJournalTarget>(object), full);

    // No custom icon before is an icon object without a checksum, not a missing key.
    RunJournalTarget withoutIconBefore = full;
    withoutIconBefore.iconBefore = JournaledIcon{};
    const QJsonObject noIcon = toJson(withoutIconBefore);
    // toObject() returns an empty object for a missing key as well, so this line cannot prove that
    // the key is there. The round trip below does: a missing key would read as no icon entry,
    // which differs from an entry without a checksum.
    EXPECT_EQ(noIcon.value("iconBefore"_L1).toObject(), QJsonObject());
    EXPECT_EQ(fromJson<RunJournalTarget>(noIcon), withoutIconBefore);

    // Only recordAfter is required. The other four are optional and leave no key behind when
    // absent.
    const RunJournalTarget sparse{std::nullopt, std::nullopt, sparseReplacement(), std::nullopt, std::nullopt};
    EXPECT_EQ(keysOf(toJson(sparse)), keySet({u"recordAfter"}));
    EXPECT_EQ(fromJson<RunJournalTarget>(toJson(sparse)), sparse);
    QJsonObject nulls = toJson(sparse);
    // Each optional key is now present with null, and the target must still read the same as when
    // the keys are missing.
    for (const char *key : {"recordBefore", "dateBefore", "iconChecksum", "iconBefore"})
        nulls.insert(QLatin1StringView(key), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(fromJson<RunJournalTarget>(nulls), sparse);
}

TEST(RecordJson, LibraryItemRoundTripsWithUpperCaseId)
{
    const IconLibraryItem item = libraryItem();
    const QJsonObject object = toJson(item);
    EXPECT_EQ(keysOf(object), keySet({u"id", u"displayName", u"originalFileName", u"fileName", u"importedAt"}));
    // IDs are written in upper case and without the braces that QUuid::toString() adds by default.
    EXPECT_EQ(object.value("id"_L1).toString(), u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s);
    EXPECT_EQ(fromJson<IconLibraryItem>(object), item);
}

TEST(RecordJson, LogEntryRoundTripsAndLeavesOutAbsentApplication)
{
    const OperationLogEntry entry = logEntry();
    const QJsonObject object = toJson(entry);
    EXPECT_EQ(keysOf(object),
              keySet({u"id", u"action", u"result", u"appName", u"bundleIdentifier", u"message", u"createdAt"}));
    EXPECT_EQ(object.value("id"_L1).toString(), u"A3BB189E-8BF9-3888-9912-ACE4E6543002"_s);
    EXPECT_EQ(fromJson<OperationLogEntry>(object), entry);

    OperationLogEntry general = entry;
    // reset() removes a value, so its key disappears, while clear() only empties the required
    // message, whose key must stay with an empty string. The seven keys become five.
    general.appName.reset();
    general.bundleIdentifier.reset();
    general.message.clear();
    const QJsonObject generalObject = toJson(general);
    EXPECT_EQ(keysOf(generalObject), keySet({u"id", u"action", u"result", u"message", u"createdAt"}));
    EXPECT_TRUE(generalObject.value("message"_L1).isString());
    const std::optional<OperationLogEntry> read = fromJson<OperationLogEntry>(generalObject);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->appName);
    EXPECT_FALSE(read->bundleIdentifier);
    EXPECT_EQ(read->message, QString());
    EXPECT_EQ(*read, general);
}

TEST(RecordJson, EveryActionAndResultWritesItsCaseName)
{
    OperationLogEntry entry = logEntry();
    // Walks allCases, so a newly added action is covered without touching this test. Writing must
    // give the raw text, and reading must lead back to the same case.
    for (OperationLogAction action : allCases<OperationLogAction>()) {
        entry.action = action;
        const QJsonObject object = toJson(entry);
        EXPECT_EQ(object.value("action"_L1).toString(), rawText(action));
        const std::optional<OperationLogEntry> read = fromJson<OperationLogEntry>(object);
        ASSERT_TRUE(read) << rawText(action).toStdString();
        EXPECT_EQ(read->action, action);
    }
    for (OperationLogResult result : allCases<OperationLogResult>()) {
        entry.result = result;
        const QJsonObject object = toJson(entry);
        EXPECT_EQ(object.value("result"_L1).toString(), rawText(result));
        const std::optional<OperationLogEntry> read = fromJson<OperationLogEntry>(object);
        ASSERT_TRUE(read) << rawText(result).toStdString();
        EXPECT_EQ(read->result, result);
    }
}

TEST(RecordJson, ManifestRoundTripsInOrderWithSortedKeys)
{
    const ThemePackageManifest original = manifest();
    // Goes through text rather than only through QJsonValue, so the encoder and the parser take
    // part in the round trip.
    const QByteArray text = encodeJson(toJson(original));
    const std::optional<QJsonValue> value = parseJson(text);
    ASSERT_TRUE(value);
    const std::optional<ThemePackageManifest> read = fromJson<ThemePackageManifest>(*value);
    ASSERT_TRUE(read);
    expectSameManifest(*read, original);

    // Keys are sorted within each object. The icon's own keys follow "icons" because its objects
    // are nested there, and "id" comes after them at the outer level. The quotes belong to the
    // search text; without them "id" or "name" could match inside a longer key.
    const QList<QByteArray> order = {"\"formatVersion\"", "\"icons\"", "\"appName\"", "\"bundleIdentifier\"",
                                     "\"file\"", "\"id\"", "\"name\"", "\"requiresPro\"", "\"style\"",
                                     "\"subtitle\""};
    // Starting at -1 makes the first search begin at index 0. Each later search begins just behind
    // the previous hit, so the second icon's keys are simply passed over. A key that is missing or
    // comes too early gives -1, which is not greater than the last position.
    qsizetype last = -1;
    for (const QByteArray &key : order) {
        const qsizetype at = text.indexOf(key, last + 1);
        EXPECT_GT(at, last) << key.constData() << " out of order in\n" << text.constData();
        last = at;
    }
    // Pins the indent of four spaces and a version written without a fraction.
    EXPECT_TRUE(text.contains("\n    \"formatVersion\": 1,")) << text.constData();
}

TEST(RecordJson, ManifestVersionMustBeAWholeNumber)
{
    // The value counts, not the spelling: 1.0 and 1e0 both read as 1. A fraction such as 1.5 is
    // refused rather than rounded, and 1e30 is whole but far beyond the range of qint64. Negative
    // numbers pass, so this layer does not judge which versions are supported.
    const struct {
        const char *value;
        std::optional<qint64> version;
    } cases[] = {
        {"1", 1}, {"2", 2}, {"1.0", 1}, {"1e0", 1}, {"-1", -1}, {"1.5", std::nullopt}, {"1e30", std::nullopt},
        {"\"1\"", std::nullopt}, {"true", std::nullopt}, {"null", std::nullopt}, {"[1]", std::nullopt},
    };
    for (const auto &c : cases) {
        const QByteArray text = QByteArray(R"({"formatVersion": )") + c.value
            + R"(, "id": "t", "name": "T", "subtitle": "", "style": "blackMono", "requiresPro": false, "icons": []})";
        const std::optional<QJsonValue> value = parseJson(text);
        ASSERT_TRUE(value) << c.value;
        const std::optional<ThemePackageManifest> read = fromJson<ThemePackageManifest>(*value);
        // Stops the test when one side has a version and the other does not, so that both can be
        // dereferenced below.
        ASSERT_EQ(read.has_value(), c.version.has_value()) << c.value;
        if (read) {
            EXPECT_EQ(read->formatVersion, *c.version) << c.value;
        }
    }
}

TEST(RecordJson, WrittenFilesArePrettyPrintedArrays)
{
    const QList<IconReplacement> records = {sparseReplacement(), fullReplacement()};
    const QByteArray text = encodeJson(listToJson(records));
    // The first record's brace stands on its own line, four spaces in from the array's bracket.
    EXPECT_TRUE(text.startsWith("[\n    {\n")) << text.constData();
    // Slashes are written plainly. The reader also has to accept them escaped, as the documents
    // from the other platform show.
    EXPECT_TRUE(text.contains("\"appPath\": \"/Applications/App.app\"")) << text.constData();
    const std::optional<QJsonValue> value = parseJson(text);
    ASSERT_TRUE(value);
    EXPECT_EQ(listFromJson<IconReplacement>(*value), records);
}

// Mutations of a valid object that must each make the record fail to read.
struct StrictCase
{
    // Serves as the failure message and, with other characters replaced, as the test's name, so
    // labels must still differ after that replacement.
    const char *label;
    // A function rather than a stored object: each test builds its own record and can change it
    // freely.
    std::function<QJsonObject()> valid;
    // Hides the record type behind one signature, which lets a single table hold cases for every
    // kind of record.
    std::function<bool(const QJsonValue &)> reads;
    const char *key;
    std::optional<QJsonValue> value; // no value: the key is removed
};

// GoogleTest finds this by the argument's type when it prints a parameter, so it has to stay in
// the same namespace as StrictCase.
void PrintTo(const StrictCase &c, std::ostream *out)
{
    *out << c.label;
}

// Reduces reading to success or failure, since the table never looks at the record itself. T
// cannot be deduced and must be named in each row.
template <typename T>
std::function<bool(const QJsonValue &)> reader()
{
    return [](const QJsonValue &value) { return fromJson<T>(value).has_value(); };
}

class StrictReading : public ::testing::TestWithParam<StrictCase>
{
};

TEST_P(StrictReading, RecordFails)
{
    const StrictCase &c = GetParam();
    QJsonObject object = c.valid();
    // Without this, a fixture that had stopped reading altogether would let its cases pass for the
    // wrong reason.
    ASSERT_TRUE(c.reads(object)) << "the unmutated record must read";
    const QLatin1StringView key(c.key);
    // No value means the key is removed; a JSON null is a value and is inserted. A misspelled key
    // does not slip through: removing it changes nothing and inserting it adds an ignored key, so
    // the record still reads and the expectation fails.
    if (c.value)
        object.insert(key, *c.value);
    else
        object.remove(key);
    EXPECT_FALSE(c.reads(object)) << c.label;
}

namespace {

QJsonObject replacementObject() { return toJson(fullReplacement()); }
QJsonObject libraryObject() { return toJson(libraryItem()); }
QJsonObject logObject() { return toJson(logEntry()); }
QJsonObject manifestObject() { return toJson(manifest()); }
QJsonObject assetObject() { return toJson(ThemeIconAsset{u"a.b"_s, u"A"_s, u"icons/a.png"_s}); }
QJsonObject journalObject() { return toJson(journalTarget()); }

// Puts an intact icon before the damaged one, so a reader that looked only at the first element
// would be caught.
QJsonArray iconsWithout(const char *key)
{
    QJsonObject icon = assetObject();
    icon.remove(QLatin1StringView(key));
    return QJsonArray{assetObject(), icon};
}

// Stands for a key that is present with null, as opposed to the {} in the table, which removes the
// key. It has to be defined before the table, because objects in one source file are initialised
// in the order they are written.
const QJsonValue null(QJsonValue::Null);

// Each row spoils one key of a valid record. Nothing may be converted silently: the number 0 is
// not false, "1" is not a version and "Theme" is not "theme". Optional keys are strict as well:
// null or absence is accepted for them, but a value of the wrong type, or a recordBefore that does
// not read, fails the whole record instead of counting as absent.
const StrictCase strictCases[] = {
    {"replacement without bundleIdentifier", replacementObject, reader<IconReplacement>(), "bundleIdentifier", {}},
    {"replacement without appliedAt", replacementObject, reader<IconReplacement>(), "appliedAt", {}},
    {"replacement with null appPath", replacementObject, reader<IconReplacement>(), "appPath", null},
    {"replacement with numeric appVersion", replacementObject, reader<IconReplacement>(), "appVersion", 187},
    {"replacement with numeric displayName", replacementObject, reader<IconReplacement>(), "displayName", 0},
    {"replacement with numeric themeID", replacementObject, reader<IconReplacement>(), "themeID", 1},
    {"replacement with boolean iconFileName", replacementObject, reader<IconReplacement>(), "iconFileName", true},
    {"replacement with source Theme", replacementObject, reader<IconReplacement>(), "source", u"Theme"_s},
    {"replacement with source library", replacementObject, reader<IconReplacement>(), "source", u"library"_s},
    {"replacement with numeric appliedAt", replacementObject, reader<IconReplacement>(), "appliedAt", 7.2e8},
    {"replacement with fractional appliedAt", replacementObject, reader<IconReplacement>(), "appliedAt",
     u"2024-03-05T09:15:00.500Z"_s},
    {"replacement with zoneless appliedAt", replacementObject, reader<IconReplacement>(), "appliedAt",
     u"2024-03-05T09:15:00"_s},
    {"replacement with malformed appModificationDate", replacementObject, reader<IconReplacement>(),
     "appModificationDate", u"yesterday"_s},
    {"library item without originalFileName", libraryObject, reader<IconLibraryItem>(), "originalFileName", {}},
    {"library item with null displayName", libraryObject, reader<IconLibraryItem>(), "displayName", null},
    {"library item with numeric fileName", libraryObject, reader<IconLibraryItem>(), "fileName", 12},
    {"library item with braced id", libraryObject, reader<IconLibraryItem>(), "id",
     u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s},
    {"library item with id without dashes", libraryObject, reader<IconLibraryItem>(), "id",
     u"6F9619FF8B86D011B42D00C04FC964FF"_s},
    {"library item with numeric id", libraryObject, reader<IconLibraryItem>(), "id", 1},
    {"library item with date-only importedAt", libraryObject, reader<IconLibraryItem>(), "importedAt",
     u"2024-06-07"_s},
    {"log entry without message", logObject, reader<OperationLogEntry>(), "message", {}},
    {"log entry with null createdAt", logObject, reader<OperationLogEntry>(), "createdAt", null},
    {"log entry with null id", logObject, reader<OperationLogEntry>(), "id", null},
    {"log entry with unknown action", logObject, reader<OperationLogEntry>(), "action", u"applyIcons"_s},
    {"log entry with action in other case", logObject, reader<OperationLogEntry>(), "action", u"ApplyTheme"_s},
    {"log entry with numeric action", logObject, reader<OperationLogEntry>(), "action", 2},
    {"log entry with unknown result", logObject, reader<OperationLogEntry>(), "result", u"ok"_s},
    {"log entry with numeric appName", logObject, reader<OperationLogEntry>(), "appName", 5},
    {"log entry with short id group", logObject, reader<OperationLogEntry>(), "id",
     u"A3BB189E-8BF9-3888-9912-ACE4E654300"_s},
    {"manifest without requiresPro", manifestObject, reader<ThemePackageManifest>(), "requiresPro", {}},
    {"manifest with requiresPro as text", manifestObject, reader<ThemePackageManifest>(), "requiresPro",
     u"false"_s},
    {"manifest with requiresPro as number", manifestObject, reader<ThemePackageManifest>(), "requiresPro", 0},
    {"manifest without formatVersion", manifestObject, reader<ThemePackageManifest>(), "formatVersion", {}},
    {"manifest with formatVersion as text", manifestObject, reader<ThemePackageManifest>(), "formatVersion",
     u"1"_s},
    {"manifest without subtitle", manifestObject, reader<ThemePackageManifest>(), "subtitle", {}},
    {"manifest with null name", manifestObject, reader<ThemePackageManifest>(), "name", null},
    {"manifest with numeric id", manifestObject, reader<ThemePackageManifest>(), "id", 3},
    {"manifest with capitalised style", manifestObject, reader<ThemePackageManifest>(), "style",
     u"ColorRound"_s},
    {"manifest with lower-case style", manifestObject, reader<ThemePackageManifest>(), "style", u"colorround"_s},
    {"manifest with empty style", manifestObject, reader<ThemePackageManifest>(), "style", u""_s},
    {"manifest without icons", manifestObject, reader<ThemePackageManifest>(), "icons", {}},
    {"manifest with icons as object", manifestObject, reader<ThemePackageManifest>(), "icons", assetObject()},
    {"manifest with icon lacking file", manifestObject, reader<ThemePackageManifest>(), "icons",
     iconsWithout("file")},
    {"manifest with icon lacking appName", manifestObject, reader<ThemePackageManifest>(), "icons",
     iconsWithout("appName")},
    {"manifest with icon that is a string", manifestObject, reader<ThemePackageManifest>(), "icons",
     QJsonArray{u"icons/a.png"_s}},
    {"icon asset with numeric bundleIdentifier", assetObject, reader<ThemeIconAsset>(), "bundleIdentifier", 1},
    {"icon asset with null file", assetObject, reader<ThemeIconAsset>(), "file", null},
    {"journal target without recordAfter", journalObject, reader<RunJournalTarget>(), "recordAfter", {}},
    {"journal target with recordBefore that does not read", journalObject, reader<RunJournalTarget>(),
     "recordBefore", QJsonObject{}},
    {"journal target with numeric dateBefore", journalObject, reader<RunJournalTarget>(), "dateBefore", 7.2e8},
    {"journal target with short iconChecksum", journalObject, reader<RunJournalTarget>(), "iconChecksum",
     u"9f86d081884c7d65"_s},
    {"journal target with upper-case iconChecksum", journalObject, reader<RunJournalTarget>(), "iconChecksum",
     u"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"_s},
    {"journal target with iconBefore as text", journalObject, reader<RunJournalTarget>(), "iconBefore",
     u"60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752"_s},
    {"journal target with a short checksum before", journalObject, reader<RunJournalTarget>(), "iconBefore",
     QJsonObject{{u"checksum"_s, u"60303ae2"_s}}},
};

} // namespace

// Runs StrictReading once per row and names each run after its label. GoogleTest requires these
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StrictReading, ::testing::ValuesIn(strictCases),
                         [](const ::testing::TestParamInfo<StrictCase> &info) {
                             std::string name;
                             // "log entry with null id" becomes "log_entry_with_null_id". The cast
                             // is needed because std::isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char *p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(RecordJson, NonObjectsAreNoRecords)
{
    // Nulls, text, numbers and arrays must all be turned away with an empty result, not read as a
    // record with default fields.
    for (const QJsonValue &value : {QJsonValue(), QJsonValue(QJsonValue::Null), QJsonValue(u"x"_s), QJsonValue(1),
                                    QJsonValue(QJsonArray{})}) {
        EXPECT_FALSE(fromJson<IconReplacement>(value));
        EXPECT_FALSE(fromJson<IconLibraryItem>(value));
        EXPECT_FALSE(fromJson<OperationLogEntry>(value));
        EXPECT_FALSE(fromJson<ThemeIconAsset>(value));
        EXPECT_FALSE(fromJson<ThemePackageManifest>(value));
    }
}

TEST(RecordJson, OneBadRecordFailsTheWholeArray)
{
    QJsonObject bad = logObject();
    bad.insert("action"_L1, u"launchRocket"_s);
    // The unreadable entry stands between two good ones. The reader must not skip it and return
    // the other two, as that would lose an entry without notice.
    EXPECT_FALSE(listFromJson<OperationLogEntry>(QJsonArray{logObject(), bad, logObject()}));
    // Both entries have the same ID and both are kept; reading a list does not remove duplicates.
    EXPECT_EQ(listFromJson<OperationLogEntry>(QJsonArray{logObject(), logObject()})->size(), 2);
    // An empty array is a successful read of no entries, which differs from the empty optional
    // that reports a failure.
    EXPECT_EQ(listFromJson<OperationLogEntry>(QJsonArray{}), QList<OperationLogEntry>{});
    // A single record outside an array is not taken as a list of one.
    EXPECT_FALSE(listFromJson<OperationLogEntry>(logObject()));
}

TEST(RecordJson, ParseRejectsWhatIsNotADocument)
{
    // Covers empty and blank input, an array cut short, a missing value, bare words and a trailing
    // comma.
    for (const char *text : {"", "   ", "[", "{\"a\": }", "not json", "[1,]"})
        EXPECT_FALSE(parseJson(QByteArray(text))) << text;
    EXPECT_TRUE(parseJson(QByteArray("[]")));
    EXPECT_TRUE(parseJson(QByteArray("{}")));
}

TEST(RecordJson, ReadsReplacementsWrittenByTheOtherPlatform)
{
    // Pretty-printed with " : ", escaped slashes, keys in no particular order.
    const QJsonValue value = parsed(R"([
  {
    "source" : "theme",
    "appliedAt" : "2024-03-05T09:15:00Z",
    "appPath" : "\/Applications\/Visual Studio Code.app",
    "iconFileName" : "com.microsoft.VSCode-0123456789ab.png",
    "themeID" : "glass-minimal",
    "displayName" : "Glass Minimal",
    "bundleIdentifier" : "com.microsoft.VSCode",
    "appModificationDate" : "2024-03-01T12:00:00Z",
    "appVersion" : "1.87.0"
  },
  {
    "appliedAt" : "2024-01-02T03:04:05Z",
    "appPath" : "\/Applications\/App.app",
    "appVersion" : "2.0",
    "bundleIdentifier" : "com.example.App",
    "displayName" : "\u81EA\u5B9A\u4E49\u56FE\u6807",
    "source" : "custom"
  }
]
)");
    EXPECT_EQ(listFromJson<IconReplacement>(value), (QList<IconReplacement>{fullReplacement(), sparseReplacement()}));
}

TEST(RecordJson, ReadsLibraryLogAndManifestWrittenByTheOtherPlatform)
{
    const QJsonValue library = parsed(R"([
  {
    "displayName" : "蓝色圆角",
    "fileName" : "library-0123456789ab.png",
    "id" : "6F9619FF-8B86-D011-B42D-00C04FC964FF",
    "importedAt" : "2024-06-07T08:09:10Z",
    "originalFileName" : "Blue Round.png"
  }
])");
    EXPECT_EQ(listFromJson<IconLibraryItem>(library), QList<IconLibraryItem>{libraryItem()});

    const QJsonValue log = parsed(R"([
  {
    "appName" : "Visual Studio Code",
    "action" : "applyTheme",
    "bundleIdentifier" : "com.microsoft.VSCode",
    "createdAt" : "2024-05-01T08:30:00Z",
    "id" : "A3BB189E-8BF9-3888-9912-ACE4E6543002",
    "message" : "已应用主题",
    "result" : "partial"
  }
])");
    EXPECT_EQ(listFromJson<OperationLogEntry>(log), QList<OperationLogEntry>{logEntry()});

    const QJsonValue manifestValue = parsed(R"({
  "formatVersion" : 1,
  "icons" : [
    {
      "appName" : "Google Chrome",
      "bundleIdentifier" : "com.google.Chrome",
      "file" : "icons\/chrome.png"
    },
    {
      "file" : "icons\/obsidian.png",
      "bundleIdentifier" : "md.obsidian",
      "appName" : "Obsidian"
    }
  ],
  "id" : "ocean",
  "name" : "Ocean",
  "requiresPro" : true,
  "style" : "colorRound",
  "subtitle" : "",
  "author" : "someone"
})");
    const std::optional<ThemePackageManifest> read = fromJson<ThemePackageManifest>(manifestValue);
    ASSERT_TRUE(read);
    // The "author" key has no field in the manifest and must be ignored. The two icons list their
    // keys in different orders, but their position in the array has to be kept.
    expectSameManifest(*read, manifest());
}

TEST(JsonFormDates, AcceptsOnlyWholeSecondsWithAZone)
{
    // A zone may be Z or an offset with a colon, and the result is the same instant in UTC: 17:15
    // at +08:00 is 09:15, and half past midnight on 1 January at +01:00 falls on 31 December of
    // the year before. Any fraction is refused, even .000, as are a missing zone, missing seconds,
    // surrounding spaces and impossible values such as 29 February 2023 or hour 24.
    const struct {
        const char *text;
        std::optional<QDateTime> date;
    } cases[] = {
        {"2024-03-05T09:15:00Z", utc(2024, 3, 5, 9, 15, 0)},
        {"2024-03-05T17:15:00+08:00", utc(2024, 3, 5, 9, 15, 0)},
        {"2024-03-05T04:15:00-05:00", utc(2024, 3, 5, 9, 15, 0)},
        {"2024-01-01T00:30:00+01:00", utc(2023, 12, 31, 23, 30, 0)},
        {"2024-02-29T23:59:59Z", utc(2024, 2, 29, 23, 59, 59)},
        {"2024-03-05T09:15:00.000Z", std::nullopt},
        {"2024-03-05T09:15:00.5Z", std::nullopt},
        {"2024-03-05T09:15:00", std::nullopt},
        {"2024-03-05T09:15Z", std::nullopt},
        {"2024-03-05 09:15:00Z", std::nullopt},
        {"2024-03-05t09:15:00z", std::nullopt},
        {"2024-03-05T09:15:00+0800", std::nullopt},
        {"2024-03-05T09:15:00+24:00", std::nullopt},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-03-05T24:00:00Z", std::nullopt},
        {"2024-03-05T09:60:00Z", std::nullopt},
        {" 2024-03-05T09:15:00Z", std::nullopt},
        {"2024-03-05T09:15:00Z ", std::nullopt},
        {"20240305T091500Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> date = dateFromJsonText(QString::fromUtf8(c.text));
        // Presence is compared first, because *c.date below may be used only in rows that expect a
        // date.
        ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (date) {
            EXPECT_EQ(*date, *c.date) << c.text;
            // QDateTime equality compares instants whatever their zones. Comparing the written
            // texts as well shows that a date read with an offset is written back in UTC form.
            EXPECT_EQ(dateToJsonText(*date), dateToJsonText(*c.date));
        }
    }
    // Digits of other scripts are digits to Qt's readers, not to this form.
    EXPECT_FALSE(dateFromJsonText(u"２０２４-03-05T09:15:00Z"_s));
}

TEST(JsonFormUuids, AcceptsOnlyThePlainHexadecimalForm)
{
    const QUuid expected(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s);
    // Either case is read, but the shape is fixed at groups of 8, 4, 4, 4 and 12 digits.
    // "6F9619F-F8B86-…" has the right length and fails only because its first dash comes after 7
    // digits; other rows are one digit short, one too long, or contain a G.
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
        {"6f9619ff-8b86-d011-b42d-00c04fc964ff", true},
        {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}", false},
        {"6F9619FF8B86D011B42D00C04FC964FF", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964F", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964FFF", false},
        {"6F9619F-F8B86-D011-B42D-00C04FC964FF", false},
        {"6G9619FF-8B86-D011-B42D-00C04FC964FF", false},
        {"urn:uuid:6F9619FF-8B86-D011-B42D-00C04FC964FF", false},
        {" 6F9619FF-8B86-D011-B42D-00C04FC964FF", false},
        {"", false},
    };
    for (const auto &c : cases) {
        const std::optional<QUuid> uuid = uuidFromJsonText(QString::fromUtf8(c.text));
        ASSERT_EQ(uuid.has_value(), c.valid) << c.text;
        if (uuid) {
            EXPECT_EQ(*uuid, expected) << c.text;
        }
    }
    EXPECT_EQ(uuidToJsonText(expected), u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s);
    // The all-zero form is valid text and reads as a null QUuid. Callers must therefore test the
    // optional for failure, not isNull().
    EXPECT_EQ(uuidFromJsonText(u"00000000-0000-0000-0000-000000000000"_s), QUuid());
}

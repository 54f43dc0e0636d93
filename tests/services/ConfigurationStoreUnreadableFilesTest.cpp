/*
 * Feeds the configuration store record files it cannot decode and checks that nothing in them is
 * lost. Reading leaves such a file where it is; the next change, or a call to
 * keepUnreadableFilesAside, moves it to a sibling whose name continues with ".unreadable-". The
 * tests plant broken content under support/ through the fixture's folder, act through its store,
 * and then look at the disk with asideCopies. Two tables supply the combinations of change and
 * content for the first test.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"

#include <QFile>
#include <QJsonArray>

#include <functional>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

// One of the three record files, with a change that rewrites it and a reader.
struct RecordFileCase
{
    const char *name;
    // The folder is passed along because importing an icon needs a source file on disk; the other
    // changes ignore it.
    std::function<void(ConfigurationStore &, sorvella::testing::TemporaryFolder &)> change;
    // Must give 1 once the change has run on an empty record, so that one expectation fits the
    // whole table.
    std::function<qsizetype(const ConfigurationStore &)> count;
};

const RecordFileCase recordFileCases[] = {
    {"replacements.json",
     [](ConfigurationStore &store, sorvella::testing::TemporaryFolder &) { store.saveReplacement(replacement(QStringLiteral("com.a"))); },
     [](const ConfigurationStore &store) { return store.loadReplacements().size(); }},
    {"replacements.json",
     [](ConfigurationStore &store, sorvella::testing::TemporaryFolder &) {
         store.changeReplacements({{QStringLiteral("com.a"), std::nullopt},
                                   {QStringLiteral("com.b"), replacement(QStringLiteral("com.b"))}});
     },
     [](const ConfigurationStore &store) { return store.loadReplacements().size(); }},
    {"operation-log.json",
     [](ConfigurationStore &store, sorvella::testing::TemporaryFolder &) { store.appendOperationLog(logEntry(QStringLiteral("x"))); },
     [](const ConfigurationStore &store) { return store.loadOperationLog().size(); }},
    {"operation-log.json", [](ConfigurationStore &store, sorvella::testing::TemporaryFolder &) { store.clearOperationLog(); },
     [](const ConfigurationStore &store) { return store.loadOperationLog().size() + 1; }},
    {"library-icons.json",
     [](ConfigurationStore &store, sorvella::testing::TemporaryFolder &folder) {
         store.importLibraryIcon(folder.writeFile(QStringLiteral("in/a.png"), pngBytes(Qt::red)));
     },
     [](const ConfigurationStore &store) { return store.loadLibraryItems().size(); }},
};

// The order matters: a later test picks entries 0 and 3 by index.
const QByteArray unreadableContents[] = {
    "{ not json",
    "",
    // Valid JSON, but one record lacks a required key, so the whole array fails.
    R"([{"bundleIdentifier": "com.a"}])",
    R"({"not": "an array"})",
};

} // namespace

class ConfigurationStoreUnreadableFiles : public StoreTest
{
protected:
    // Looks at the directory itself rather than asking the store, so the result is independent of
    // what the store reports.
    QStringList asideCopies(const QString &name) const
    {
        return QDir(supportPath()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files, QDir::Name);
    }
};

TEST_F(ConfigurationStoreUnreadableFiles, AnUndecodableFileReadsEmptyAndIsMovedAsideBeforeTheNextWrite)
{
    for (const RecordFileCase &c : recordFileCases) {
        for (const QByteArray &content : unreadableContents) {
            const QString name = QString::fromLatin1(c.name);
            // Drops the record file and the aside copy of the previous round; otherwise the count
            // of exactly one copy below would include older ones.
            QDir(supportPath()).removeRecursively();
            folder.writeFile(QStringLiteral("support/") + name, content);

            // The result is ignored on purpose: this call is here for its possible side effect on
            // the file, checked next.
            c.count(store);
            EXPECT_TRUE(asideCopies(name).isEmpty()) << c.name << " reading moved the file";

            c.change(store, folder);

            const QStringList aside = asideCopies(name);
            // Fatal, because first() below needs a non-empty list.
            ASSERT_EQ(aside.size(), 1) << c.name << " / " << content.constData();
            EXPECT_EQ(folder.readFile(QStringLiteral("support/") + aside.first()), content) << c.name;
            // Counts just the new record, which shows that nothing from the broken content was
            // carried into the rewritten file.
            EXPECT_EQ(c.count(store), 1) << c.name << " / " << content.constData();
        }
    }
}

TEST_F(ConfigurationStoreUnreadableFiles, ASecondUnreadableFileGetsItsOwnAsideName)
{
    folder.writeFile(QStringLiteral("support/operation-log.json"), "first broken");
    store.appendOperationLog(logEntry(QStringLiteral("a")));
    folder.writeFile(QStringLiteral("support/operation-log.json"), "second broken");
    store.appendOperationLog(logEntry(QStringLiteral("b")));

    const QStringList aside = asideCopies(QStringLiteral("operation-log.json"));
    ASSERT_EQ(aside.size(), 2);
    QStringList contents;
    for (const QString &name : aside)
        contents << QString::fromUtf8(folder.readFile(QStringLiteral("support/") + name));
    // Sorted by content, so the test does not depend on how the aside names order the two copies.
    contents.sort();
    EXPECT_EQ(contents, QStringList({QStringLiteral("first broken"), QStringLiteral("second broken")}));
}

TEST_F(ConfigurationStoreUnreadableFiles, ADecodableFileIsNeverMovedAside)
{
    store.saveReplacement(replacement(QStringLiteral("com.a")));
    store.saveReplacement(replacement(QStringLiteral("com.b")));
    store.appendOperationLog(logEntry(QStringLiteral("a")));
    store.clearOperationLog();
    // Compares the whole folder listing, so any extra file fails the test. The log file stays
    // listed after being cleared.
    EXPECT_EQ(entriesOf(supportPath()), QStringList({QStringLiteral("operation-log.json"),
                                                     QStringLiteral("replacements.json")}));
}

TEST_F(ConfigurationStoreUnreadableFiles, KeepingAsideMovesOnlyTheFilesThatDoNotReadAndSaysWhere)
{
    store.saveReplacement(replacement(QStringLiteral("com.a")));
    EXPECT_TRUE(store.keepUnreadableFilesAside().isEmpty());

    folder.writeFile(QStringLiteral("support/library-icons.json"), unreadableContents[0]);
    folder.writeFile(QStringLiteral("support/operation-log.json"), unreadableContents[3]);
    // At this point replacements.json decodes and the other two do not, so exactly two results are
    // due.
    const QList<KeptAsideFile> kept = store.keepUnreadableFilesAside();

    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].fileName, QStringLiteral("library-icons.json"));
    EXPECT_EQ(kept[1].fileName, QStringLiteral("operation-log.json"));
    // value(0) yields an empty string when there is no copy, which makes the comparison fail
    // instead of reading past the list.
    EXPECT_EQ(kept[0].keptAtPath, supportPath() + QLatin1Char('/') + asideCopies(QStringLiteral("library-icons.json")).value(0));
    EXPECT_EQ(kept[1].keptAtPath, supportPath() + QLatin1Char('/') + asideCopies(QStringLiteral("operation-log.json")).value(0));
    EXPECT_EQ(QFile(kept[0].keptAtPath).size(), unreadableContents[0].size());
    EXPECT_EQ(store.loadReplacements().size(), 1);
    EXPECT_TRUE(asideCopies(QStringLiteral("replacements.json")).isEmpty());
    // The broken files were moved, not copied, so a second call finds nothing left to move.
    EXPECT_TRUE(store.keepUnreadableFilesAside().isEmpty());
}

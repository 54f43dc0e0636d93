/*
 * Checks the operation log, a JSON array in which a new entry goes first and appending keeps at
 * most 200 entries. Tests append through the store or write the file by hand, then compare what is
 * loaded. Order and limit depend on position alone, not on dates.
 */
#include "ConfigurationStoreFixture.h"

#include "model/JsonForm.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::storetest;

namespace {

QStringList messagesOf(const QList<OperationLogEntry> &entries)
{
    QStringList messages;
    for (const OperationLogEntry &entry : entries)
        messages << entry.message;
    return messages;
}

// The messages count up from "0", and "0" takes the newest place in front, so the highest numbers
// are the first to be dropped.
QList<OperationLogEntry> numberedEntries(int count)
{
    QList<OperationLogEntry> entries;
    for (int i = 0; i < count; ++i)
        entries << logEntry(QString::number(i));
    return entries;
}

} // namespace

using ConfigurationStoreLog = StoreTest;

TEST_F(ConfigurationStoreLog, AppendingToAMissingFileCreatesTheFolderAndOneEntry)
{
    const OperationLogEntry entry = logEntry(QStringLiteral("已导入 1 个图标到图标库，失败 0 个。"));
    store.appendOperationLog(entry);
    EXPECT_EQ(store.loadOperationLog(), QList<OperationLogEntry>({entry}));
}

TEST_F(ConfigurationStoreLog, AppendKeepsTheNewest200ByPosition)
{
    const struct {
        int before;
        int after;
    } cases[] = {{199, 200}, {200, 200}, {250, 200}};
    // 199 entries plus the new one just fit. With 200, the entry "199" is dropped. With 250, the
    // new one and "0" to "198" remain and 51 old ones go.
    for (const auto &c : cases) {
        const QList<OperationLogEntry> existing = numberedEntries(c.before);
        folder.writeFile(QStringLiteral("support/operation-log.json"), encodeJson(listToJson(existing)));
        // A hand-written file beyond the limit is read whole.
        EXPECT_EQ(store.loadOperationLog().size(), c.before);

        store.appendOperationLog(logEntry(QStringLiteral("newest")));
        const QList<OperationLogEntry> log = store.loadOperationLog();
        ASSERT_EQ(log.size(), c.after) << c.before;
        EXPECT_EQ(log.first().message, QStringLiteral("newest"));
        EXPECT_EQ(messagesOf(log.mid(1)), messagesOf(existing.first(c.after - 1))) << c.before;
    }
}

TEST_F(ConfigurationStoreLog, EntriesKeepTheirStoredOrderWhateverTheirDates)
{
    OperationLogEntry older = logEntry(QStringLiteral("older"));
    older.createdAt = utc("2020-01-01T00:00:00Z");
    OperationLogEntry newer = logEntry(QStringLiteral("newer"));
    newer.createdAt = utc("2030-01-01T00:00:00Z");
    // The entry with the later date is appended first. Reading back older before newer shows that
    // the order of appending decides.
    store.appendOperationLog(newer);
    store.appendOperationLog(older);
    EXPECT_EQ(messagesOf(store.loadOperationLog()), QStringList({QStringLiteral("older"), QStringLiteral("newer")}));
}

TEST_F(ConfigurationStoreLog, ClearingWritesAnEmptyArray)
{
    store.appendOperationLog(logEntry(QStringLiteral("one")));
    store.clearOperationLog();
    // The file stays and holds an empty array. Comparing parsed JSON leaves its layout open.
    EXPECT_EQ(parseJson(folder.readFile(QStringLiteral("support/operation-log.json"))), QJsonValue(QJsonArray()));
    EXPECT_TRUE(store.loadOperationLog().isEmpty());
}

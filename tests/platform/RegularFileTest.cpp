/*
 * Checks the reading functions against a regular file of ten bytes, a link to it, a pipe, an
 * endless device, a folder and a missing path. readRegularFile answers a refusal with no value,
 * readWholeFile with a FileError, and RegularFile reads pieces from a file it holds open.
 */
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/RegularFile.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::TemporaryFolder;

TEST(RegularFile, ReadsRegularFilesUpToTheLimitAndNothingElse)
{
    TemporaryFolder folder;
    const QString small = folder.writeFile(QStringLiteral("small"), "0123456789");
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(small, link));
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    BundleFactory::makeNamedPipe(pipe);
    const QString device = folder.filePath(QStringLiteral("zero"));
    BundleFactory::makeLinkToEndlessDevice(device);

    struct Case
    {
        QString path;
        qint64 limit;
        std::optional<QByteArray> content;
    };
    // The limit is inclusive: ten bytes pass a limit of 10, while a limit of 9 gives no value
    // instead of the first nine bytes.
    const QList<Case> cases = {
        {small, 10, QByteArray("0123456789")},
        {small, 9, std::nullopt},
        {link, 100, QByteArray("0123456789")}, // a link to a regular file is followed
        {pipe, 100, std::nullopt},
        {device, 100, std::nullopt},
        {folder.path(), 100, std::nullopt},
        {folder.filePath(QStringLiteral("missing")), 100, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readRegularFile(c.path, c.limit), c.content) << c.path.toStdString() << " " << c.limit;

    EXPECT_EQ(readWholeFile(small), QByteArray("0123456789"));
    for (const QString &path : {pipe, device})
        EXPECT_THROW(readWholeFile(path), FileError) << path.toStdString();
}

TEST(RegularFile, ReadsPiecesAtAnOffset)
{
    TemporaryFolder folder;
    const auto file = RegularFile::open(folder.writeFile(QStringLiteral("small"), "0123456789"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 10);
    EXPECT_EQ(file->read(3, 4), QByteArray("3456"));
    EXPECT_EQ(file->read(8, 2), QByteArray("89"));
    // Bytes 8 to 10 are asked for and the last one is 9, so there is no value, not a short piece.
    // The read of two bytes just before ends exactly at the end of the file.
    EXPECT_EQ(file->read(8, 3), std::nullopt);
    EXPECT_EQ(file->read(-1, 2), std::nullopt);
}

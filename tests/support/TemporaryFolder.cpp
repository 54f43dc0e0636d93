/*
 * Gives tests a temporary directory with file helpers that take paths relative to it. filePath()
 * creates the parent folders and writeFile() builds on it, so nested files need no setup. A failed
 * EXPECT here is reported without stopping the test.
 */
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sorvella::testing {

TemporaryFolder::TemporaryFolder()
{
    EXPECT_TRUE(m_dir.isValid()) << m_dir.errorString().toStdString();
}

QString TemporaryFolder::filePath(const QString &relative) const
{
    const QString path = QDir(m_dir.path()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString TemporaryFolder::makeFolder(const QString &relative) const
{
    const QString path = QDir(m_dir.path()).filePath(relative);
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    return path;
}

QString TemporaryFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = filePath(relative);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    return path;
}

QByteArray TemporaryFolder::readFile(const QString &relative) const
{
    QFile file(QDir(m_dir.path()).filePath(relative));
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace sorvella::testing

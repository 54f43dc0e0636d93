#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace sorvella::testing {

// A fresh folder removed with its content at the end of the test.
class TemporaryFolder
{
public:
    TemporaryFolder();

    QString path() const { return m_dir.path(); }
    // Absolute path of a relative entry; the folder holding it is created.
    QString filePath(const QString &relative) const;
    QString makeFolder(const QString &relative) const;
    QString writeFile(const QString &relative, const QByteArray &content) const;
    QByteArray readFile(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

} // namespace sorvella::testing

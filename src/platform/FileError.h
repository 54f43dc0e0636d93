#pragma once

#include <QString>

#include <exception>

namespace sorvella {

// A file-system or coding failure, carrying the platform's own error text.
class FileError : public std::exception
{
public:
    explicit FileError(QString text)
        : m_text(std::move(text)), m_utf8(m_text.toUtf8())
    {
    }

    QString description() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

} // namespace sorvella

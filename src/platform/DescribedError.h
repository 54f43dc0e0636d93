#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace sorvella {

// An error whose description is the text shown to the user. Every error type
// of the system derives from it, so one catch reports any of them.
class DescribedError : public std::exception
{
public:
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

protected:
    explicit DescribedError(QString description)
        : m_description(std::move(description)), m_utf8(m_description.toUtf8())
    {
    }

private:
    QString m_description;
    QByteArray m_utf8;
};

} // namespace sorvella

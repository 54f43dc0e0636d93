#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace sorvella {

// The theme icon renderer's own failure: a drawn icon that could not be made into PNG data.
class ThemeIconRendererError : public std::exception
{
public:
    enum class Code { cannotEncode };

    explicit ThemeIconRendererError(Code code = Code::cannotEncode);

    Code code() const { return m_code; }
    QString description() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const ThemeIconRendererError &other) const { return m_code == other.m_code; }

private:
    Code m_code;
    QByteArray m_utf8;
};

} // namespace sorvella

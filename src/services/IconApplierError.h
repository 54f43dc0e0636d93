#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace sorvella {

// The icon applier's own failures, each with the text shown to the user.
class IconApplierError : public std::exception
{
public:
    enum class Code { cannotLoadImage, applyFailed, restoreFailed };

    explicit IconApplierError(Code code);

    Code code() const { return m_code; }
    QString description() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const IconApplierError &other) const { return m_code == other.m_code; }

private:
    Code m_code;
    QByteArray m_utf8;
};

} // namespace sorvella

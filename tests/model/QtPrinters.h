#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <ostream>

// Readable failure messages for the Qt values the model tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDateTime &date, std::ostream *out)
{
    *out << date.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QUuid &uuid, std::ostream *out)
{
    *out << uuid.toString(QUuid::WithoutBraces).toStdString();
}

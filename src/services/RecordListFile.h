#pragma once

#include "model/JsonForm.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileOperations.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace sorvella {

// One JSON file holding an array of records, read whole and written whole.
// A file that is there but does not decode reads as an empty list; before
// the next write it is moved aside, so a change never destroys it.
template <typename T>
class RecordListFile
{
public:
    struct Contents
    {
        QList<T> records;
        bool unreadable = false; // something is at the path that does not decode
    };

    explicit RecordListFile(QString path)
        : m_path(std::move(path))
    {
    }

    Contents read() const
    {
        if (!pathExists(m_path))
            return {};
        try {
            const std::optional<QJsonValue> json = parseJson(readWholeFile(m_path));
            if (json) {
                if (std::optional<QList<T>> records = listFromJson<T>(*json))
                    return {std::move(*records), false};
            }
        } catch (const FileError &) {
            // An unreadable file counts as not decodable.
        }
        return {{}, true};
    }

    // `previous` is what read() gave when the change began.
    void write(const QList<T> &records, const Contents &previous) const
    {
        if (previous.unreadable)
            moveAside();
        writeFileAtomically(m_path, encodeJson(listToJson(records)));
    }

    // Keeps an undecodable file under "<name>.unreadable-<time stamp>" (and a
    // counter when that name is taken) and returns that path. Nothing happens
    // when there is no file; the path is empty then.
    QString moveAside() const
    {
        if (!pathExists(m_path))
            return {};
        const QString aside = firstFreePath(m_path + QStringLiteral(".unreadable-")
                                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        movePath(m_path, aside);
        return aside;
    }

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace sorvella

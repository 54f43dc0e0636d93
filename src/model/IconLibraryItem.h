/*
 * Declares a library item with its JSON form, and the orders in which a library can be sorted with
 * their raw texts and titles.
 */
#pragma once

#include "model/EnumText.h"
#include "model/JsonForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace sorvella {

// One image of the icon library; its file lies in "LibraryIcons".
struct IconLibraryItem
{
    QUuid id;
    QString displayName;
    QString originalFileName;
    QString fileName;
    QDateTime importedAt;

    IconLibraryItem renamed(const QString &newDisplayName) const;

    // Compares all five fields, so a renamed copy is no longer equal to its original although both
    // carry the same id.
    bool operator==(const IconLibraryItem &) const = default;
};

size_t qHash(const IconLibraryItem &item, size_t seed = 0);

QJsonObject toJson(const IconLibraryItem &item);
template <>
std::optional<IconLibraryItem> fromJson<IconLibraryItem>(const QJsonValue &value);

enum class IconLibrarySort { newest, oldest, name, fileName };

template <>
QList<IconLibrarySort> allCases<IconLibrarySort>();
QString rawText(IconLibrarySort sort);
QString title(IconLibrarySort sort);

} // namespace sorvella

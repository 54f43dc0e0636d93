#pragma once

#include "model/EnumText.h"
#include "model/JsonForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace sorvella {

enum class IconReplacementSource { custom, theme };

template <>
QList<IconReplacementSource> allCases<IconReplacementSource>();
QString rawText(IconReplacementSource source);

// The saved record of one icon applied to one application; one per bundle identifier.
struct IconReplacement
{
    QString bundleIdentifier;
    QString appPath;
    QString appVersion;
    std::optional<QDateTime> appModificationDate;
    // A record built field by field counts as custom until a source is set.
    IconReplacementSource source = IconReplacementSource::custom;
    QString displayName;
    std::optional<QString> themeID;
    std::optional<QString> iconFileName;
    QDateTime appliedAt;

    bool operator==(const IconReplacement &) const = default;
};

// The default seed lets it be called with the record alone, and equal records give equal hashes
// under the same seed.
size_t qHash(const IconReplacement &replacement, size_t seed = 0);

// The record kept under the bundle identifier in a list keyed by it, if any.
std::optional<IconReplacement> replacementFor(const QMap<QString, IconReplacement> &records,
                                              const QString &bundleIdentifier);

// Whether the record was dated as its bundle was at `bundleDate`.
bool isDatedAs(const std::optional<IconReplacement> &record, const std::optional<QDateTime> &bundleDate);
// A record given back to a bundle whose date a change moved: one dated as the
// bundle was before the change takes the date it has now, while an older date
// stays, so a change made to the bundle before still shows.
std::optional<IconReplacement> datedAfterPutBack(std::optional<IconReplacement> record,
                                                 const std::optional<QDateTime> &dateBefore,
                                                 const std::optional<QDateTime> &dateNow);

QJsonObject toJson(const IconReplacement &replacement);
template <>
std::optional<IconReplacement> fromJson<IconReplacement>(const QJsonValue &value);

} // namespace sorvella

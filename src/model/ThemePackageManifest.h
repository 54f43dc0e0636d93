#pragma once

#include "model/IconTheme.h"
#include "model/JsonForm.h"
#include "model/ThemeIconAsset.h"
#include "model/ThemeVisualStyle.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace sorvella {

// The content of a theme package's "manifest.json".
struct ThemePackageManifest
{
    qint64 formatVersion = 1;
    QString id;
    QString name;
    QString subtitle;
    ThemeVisualStyle style = ThemeVisualStyle::glassMinimal;
    bool requiresPro = false;
    QList<ThemeIconAsset> icons;

    // Duplicate bundle identifiers: the first entry wins.
    IconTheme makeTheme(const QString &sourceDirectory) const;
};

QJsonObject toJson(const ThemePackageManifest &manifest);
template <>
std::optional<ThemePackageManifest> fromJson<ThemePackageManifest>(const QJsonValue &value);

} // namespace sorvella

#pragma once

#include "model/JsonForm.h"

#include <QJsonObject>
#include <QString>

namespace sorvella {

// One icon file of a theme package.
struct ThemeIconAsset
{
    QString bundleIdentifier;
    QString appName;
    QString file; // relative to the package folder, "/" between folders

    bool operator==(const ThemeIconAsset &) const = default;
};

size_t qHash(const ThemeIconAsset &asset, size_t seed = 0);

QJsonObject toJson(const ThemeIconAsset &asset);
template <>
std::optional<ThemeIconAsset> fromJson<ThemeIconAsset>(const QJsonValue &value);

} // namespace sorvella

/*
 * Converts one icon asset of a theme to a JSON object and back, and hashes it over its three
 * texts.
 */
#include "model/ThemeIconAsset.h"

using namespace Qt::StringLiterals;

namespace sorvella {

size_t qHash(const ThemeIconAsset &asset, size_t seed)
{
    return qHashMulti(seed, asset.bundleIdentifier, asset.appName, asset.file);
}

QJsonObject toJson(const ThemeIconAsset &asset)
{
    QJsonObject object;
    object.insert("bundleIdentifier"_L1, asset.bundleIdentifier);
    object.insert("appName"_L1, asset.appName);
    object.insert("file"_L1, asset.file);
    return object;
}

template <>
std::optional<ThemeIconAsset> fromJson<ThemeIconAsset>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto bundleIdentifier = json::requiredString(object, "bundleIdentifier"_L1);
    const auto appName = json::requiredString(object, "appName"_L1);
    const auto file = json::requiredString(object, "file"_L1);
    // All three keys are required, but an empty string is accepted for each of them.
    if (!bundleIdentifier || !appName || !file)
        return std::nullopt;
    // Filled by position, so the order must match the members of ThemeIconAsset.
    return ThemeIconAsset{*bundleIdentifier, *appName, *file};
}

} // namespace sorvella

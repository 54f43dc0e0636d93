/*
 * Converts a theme manifest to and from JSON and turns a decoded one into an IconTheme. Reading is
 * all or nothing: one member that cannot be read rejects the whole manifest. The keys written by
 * toJson are the ones fromJson asks for, so a renamed key must change in both. Neither direction
 * looks at the value of formatVersion or at repeated icons.
 */
#include "model/ThemePackageManifest.h"

using namespace Qt::StringLiterals;

namespace sorvella {

IconTheme ThemePackageManifest::makeTheme(const QString &sourceDirectory) const
{
    IconTheme theme;
    theme.id = id;
    theme.name = name;
    theme.subtitle = subtitle;
    theme.style = style;
    theme.requiresPro = requiresPro;
    // Validation rejects repeated identifiers before this is called; should one slip
    // through, the first entry is kept so the theme's set and map still agree.
    for (const ThemeIconAsset &asset : icons) {
        // With identifiers a, b, a the theme gets two assets, and the map and the set both hold a
        // and b; the third entry is dropped from both.
        if (theme.iconAssets.contains(asset.bundleIdentifier))
            continue;
        theme.iconAssets.insert(asset.bundleIdentifier, asset);
        theme.supportedBundleIDs.insert(asset.bundleIdentifier);
    }
    theme.sourceDirectory = sourceDirectory;
    return theme;
}

QJsonObject toJson(const ThemePackageManifest &manifest)
{
    QJsonObject object;
    object.insert("formatVersion"_L1, manifest.formatVersion);
    object.insert("id"_L1, manifest.id);
    object.insert("name"_L1, manifest.name);
    object.insert("subtitle"_L1, manifest.subtitle);
    object.insert("style"_L1, rawText(manifest.style));
    object.insert("requiresPro"_L1, manifest.requiresPro);
    object.insert("icons"_L1, listToJson(manifest.icons));
    return object;
}

template <>
std::optional<ThemePackageManifest> fromJson<ThemePackageManifest>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto formatVersion = json::requiredInteger(object, "formatVersion"_L1);
    const auto id = json::requiredString(object, "id"_L1);
    const auto name = json::requiredString(object, "name"_L1);
    const auto subtitle = json::requiredString(object, "subtitle"_L1);
    const auto style = json::requiredEnum<ThemeVisualStyle>(object, "style"_L1);
    const auto requiresPro = json::requiredBool(object, "requiresPro"_L1);
    const auto icons = listFromJson<ThemeIconAsset>(object.value("icons"_L1));
    // These are tests for presence, not for truth: a stored false for requiresPro or an empty
    // subtitle passes.
    if (!formatVersion || !id || !name || !subtitle || !style || !requiresPro || !icons)
        return std::nullopt;
    // Filled by position, so the order here must follow the order of the fields in the struct.
    return ThemePackageManifest{*formatVersion, *id, *name, *subtitle, *style, *requiresPro, *icons};
}

} // namespace sorvella

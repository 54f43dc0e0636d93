/*
 * Reads the parsed manifest into a list of name and file pairs, keeping their order. It is all or
 * nothing: the first entry of the wrong shape discards those already collected.
 */
#include "services/DefaultLibraryIconManifest.h"

#include "model/JsonForm.h"

#include <QJsonArray>
#include <QJsonObject>

namespace sorvella {

std::optional<DefaultLibraryIconManifest> DefaultLibraryIconManifest::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    // A missing key yields an undefined value, which fails the array check too. An empty array
    // passes and gives a manifest without icons.
    const QJsonValue icons = value.toObject().value(QLatin1String("icons"));
    if (!icons.isArray())
        return std::nullopt;

    DefaultLibraryIconManifest manifest;
    const QJsonArray entries = icons.toArray();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            return std::nullopt;
        const QJsonObject object = entry.toObject();
        std::optional<QString> name = json::requiredString(object, QLatin1String("name"));
        std::optional<QString> file = json::requiredString(object, QLatin1String("file"));
        if (!name || !file)
            return std::nullopt;
        manifest.icons.append({std::move(*name), std::move(*file)});
    }
    return manifest;
}

} // namespace sorvella

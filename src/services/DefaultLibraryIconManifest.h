#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace sorvella {

// One entry of "manifest.json" in the default library icons' folder.
struct DefaultLibraryIcon
{
    QString name; // becomes the library item's display name
    QString file; // the image file inside the folder

    bool operator==(const DefaultLibraryIcon &) const = default;
};

// "manifest.json" of the default library icons: {"icons": [{"name", "file"}, ...]}.
struct DefaultLibraryIconManifest
{
    QList<DefaultLibraryIcon> icons;

    bool operator==(const DefaultLibraryIconManifest &) const = default;

    // Strict: "icons", "name" and "file" are required; other keys are ignored.
    static std::optional<DefaultLibraryIconManifest> fromJson(const QJsonValue &value);
};

} // namespace sorvella

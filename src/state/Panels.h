#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sorvella {

// The modal open and save panels that operations show. Each call is one panel,
// run modally; no value (or an empty list) means the user cancelled.
class Panels
{
public:
    virtual ~Panels() = default;

    // Allowed types: PNG, JPEG, ICNS and TIFF.
    virtual std::optional<QString> openImageFile(const QString &message) = 0;
    virtual QStringList openImageFiles(const QString &message) = 0;
    virtual std::optional<QString> openFolder(const QString &message) = 0;
    virtual std::optional<QString> saveLocation(const QString &proposedName, const QString &message) = 0;
};

} // namespace sorvella

#pragma once

#include "model/AppIconRecord.h"
#include "model/ThemeIconAsset.h"
#include "model/ThemeVisualStyle.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace sorvella {

// A named set of replacement icons: built in (drawn in its style) or read
// from a theme package (one icon file per supported application).
struct IconTheme
{
    QString id;
    QString name;
    QString subtitle;
    ThemeVisualStyle style = ThemeVisualStyle::glassMinimal;
    QSet<QString> supportedBundleIDs;
    bool requiresPro = false;
    QMap<QString, ThemeIconAsset> iconAssets; // by bundle identifier
    std::optional<QString> sourceDirectory;   // local path of the package folder

    int supportedCount() const { return int(supportedBundleIDs.size()); }
    int matchedCount(const QList<AppIconRecord> &apps) const;
    bool supports(const AppIconRecord &app) const;
    // Local path of the package's icon file for the application; not checked on disk.
    std::optional<QString> iconURL(const AppIconRecord &app) const;
    bool hasExistingIconAsset(const AppIconRecord &app) const;

    static const QList<IconTheme> &samples();
    static const QSet<QString> &popularBundleIDs();

    bool operator==(const IconTheme &) const = default;
};

size_t qHash(const IconTheme &theme, size_t seed = 0);

} // namespace sorvella

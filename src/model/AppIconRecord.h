#pragma once

#include "model/CompatibilityStatus.h"
#include "model/IconImage.h"
#include "model/IconReplacement.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace sorvella {

// One installed application as the scanner found it, with its saved replacement.
struct AppIconRecord
{
    QString id; // bundle identifier, "|", bundle path
    QString name;
    QString bundleIdentifier;
    QString path;
    QString version;
    IconImage icon;
    std::optional<IconImage> originalIcon;
    CompatibilityStatus compatibility = CompatibilityStatus::unknown;
    std::optional<IconReplacement> replacement;
    std::optional<QString> appliedThemeName;
    std::optional<QDateTime> lastAppliedAt;

    QString displayTheme() const;
    bool isProtected() const { return compatibility == CompatibilityStatus::systemProtected; }

    bool operator==(const AppIconRecord &) const = default;
};

size_t qHash(const AppIconRecord &record, size_t seed = 0);

} // namespace sorvella

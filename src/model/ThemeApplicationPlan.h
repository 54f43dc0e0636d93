#pragma once

#include "model/AppIconRecord.h"
#include "model/IconTheme.h"

#include <QList>
#include <QUuid>

namespace sorvella {

// The installed applications a theme supports, sorted by what applying it does to them.
class ThemeApplicationPlan
{
public:
    ThemeApplicationPlan(IconTheme theme, QList<AppIconRecord> applicableApps, QList<AppIconRecord> permissionApps,
                         QList<AppIconRecord> protectedApps);

    QUuid id; // fresh for every plan
    IconTheme theme;
    QList<AppIconRecord> applicableApps;
    QList<AppIconRecord> permissionApps;
    QList<AppIconRecord> protectedApps;

    int applicableCount() const { return int(applicableApps.size()); }
    int permissionCount() const { return int(permissionApps.size()); }
    int protectedCount() const { return int(protectedApps.size()); }

    bool operator==(const ThemeApplicationPlan &) const = default;
};

size_t qHash(const ThemeApplicationPlan &plan, size_t seed = 0);

} // namespace sorvella

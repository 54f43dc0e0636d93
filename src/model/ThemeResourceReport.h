/*
 * Keeps a theme together with four lists and works out each count from its list on demand, so no
 * stored count can go stale.
 */
#pragma once

#include "model/AppIconRecord.h"
#include "model/IconTheme.h"
#include "model/ThemeIconAsset.h"

#include <QList>

namespace sorvella {

// How a theme covers the scanned applications.
struct ThemeResourceReport
{
    IconTheme theme;
    QList<AppIconRecord> installedApps;
    QList<AppIconRecord> appsWithAssets;
    QList<AppIconRecord> appsMissingAssets;
    QList<ThemeIconAsset> assetsWithoutInstalledApps;

    int installedCount() const { return int(installedApps.size()); }
    int realAssetCount() const { return int(appsWithAssets.size()); }
    int missingAssetCount() const { return int(appsMissingAssets.size()); }
    int uninstalledAssetCount() const { return int(assetsWithoutInstalledApps.size()); }

    // Lists compare element by element in order, so the same applications in another order make an
    // unequal report.
    bool operator==(const ThemeResourceReport &) const = default;
};

size_t qHash(const ThemeResourceReport &report, size_t seed = 0);

} // namespace sorvella

/*
 * Hashes the same five fields that the defaulted equality compares, so equal reports hash alike.
 */
#include "model/ThemeResourceReport.h"

namespace sorvella {

size_t qHash(const ThemeResourceReport &report, size_t seed)
{
    return qHashMulti(seed, report.theme, report.installedApps, report.appsWithAssets, report.appsMissingAssets,
                      report.assetsWithoutInstalledApps);
}

} // namespace sorvella

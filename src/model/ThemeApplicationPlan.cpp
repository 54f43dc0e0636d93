/*
 * Builds a plan from a theme and three application lists, which are moved in and kept as given,
 * and hashes it.
 */
#include "model/ThemeApplicationPlan.h"

namespace sorvella {

ThemeApplicationPlan::ThemeApplicationPlan(IconTheme theme, QList<AppIconRecord> applicableApps,
                                           QList<AppIconRecord> permissionApps, QList<AppIconRecord> protectedApps)
    : id(QUuid::createUuid()),
      theme(std::move(theme)),
      applicableApps(std::move(applicableApps)),
      permissionApps(std::move(permissionApps)),
      protectedApps(std::move(protectedApps))
{
}

size_t qHash(const ThemeApplicationPlan &plan, size_t seed)
{
    // The fresh id is included, so plans built separately from equal parts hash apart, just as
    // they compare unequal.
    return qHashMulti(seed, plan.id, plan.theme, plan.applicableApps, plan.permissionApps, plan.protectedApps);
}

} // namespace sorvella

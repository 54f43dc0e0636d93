/*
 * Declares how far an application's icon can be replaced, and the texts by which each status is
 * stored or shown.
 */
#pragma once

#include "model/EnumText.h"

namespace sorvella {

enum class CompatibilityStatus { supported, needsPermission, systemProtected, mayNeedRefresh, unknown };

template <>
QList<CompatibilityStatus> allCases<CompatibilityStatus>();
QString rawText(CompatibilityStatus status);
QString title(CompatibilityStatus status);
QString explanation(CompatibilityStatus status);

} // namespace sorvella

/*
 * Declares the theme styles with their list and their texts, which must grow together.
 */
#pragma once

#include "model/EnumText.h"

namespace sorvella {

enum class ThemeVisualStyle { glassMinimal, blackMono, colorRound };

template <>
QList<ThemeVisualStyle> allCases<ThemeVisualStyle>();
QString rawText(ThemeVisualStyle style);

} // namespace sorvella

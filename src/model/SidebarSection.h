/*
 * Names the sections of the sidebar and declares the functions that give their list, texts and
 * symbols.
 */
#pragma once

#include "model/EnumText.h"

namespace sorvella {

enum class SidebarSection { apps, themes, library, reapply, settings };

template <>
QList<SidebarSection> allCases<SidebarSection>();
QString rawText(SidebarSection section);
QString title(SidebarSection section);
QString symbolName(SidebarSection section);

} // namespace sorvella

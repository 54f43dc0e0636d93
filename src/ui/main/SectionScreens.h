#pragma once

#include "model/SidebarSection.h"

class QWidget;

namespace sorvella {

class AppState;

// The screen the workspace shows for a section, made afresh each time.
QWidget *makeSectionScreen(SidebarSection section, AppState *state, QWidget *parent);

} // namespace sorvella

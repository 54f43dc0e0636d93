#pragma once

class QWidget;

namespace sorvella {

// Paints a sheet or pane in the detail colour behind all its content.
void useDetailSurface(QWidget *widget);

} // namespace sorvella

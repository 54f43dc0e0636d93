#pragma once

class QWidget;

namespace sorvella {

// Draws a whole region at the disabled opacity, children included, for
// regions whose parts paint themselves whatever their enabled state. A window
// keeps its own fill and has what it holds drawn so.
struct DisabledLook final
{
    DisabledLook() = delete;

    static void setShown(QWidget *region, bool shown);
};

} // namespace sorvella

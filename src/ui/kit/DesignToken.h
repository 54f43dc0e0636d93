#pragma once

#include <QColor>

namespace sorvella {

// The interface's named colours and its standard corner radius. Every token is
// fixed: nothing follows the system accent or the light/dark appearance.
struct DesignToken final
{
    DesignToken() = delete;

    static QColor background();
    static QColor sidebar();
    static QColor panel();
    static QColor panelAlt();
    static QColor detail();
    static QColor text();
    static QColor muted();
    static QColor line();
    static QColor primary();
    static QColor primaryWeak();
    static QColor primaryText();
    static QColor warning();
    static QColor warningWeak();
    static QColor danger();
    static QColor dangerWeak();

    // Corner radius of panels and cards, in points.
    static constexpr qreal radius() { return 8.0; }
    // What a control, or a region, that takes no presses is drawn at.
    static constexpr qreal disabledOpacity() { return 0.5; }
};

} // namespace sorvella

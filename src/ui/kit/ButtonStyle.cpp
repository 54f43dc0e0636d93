/*
 * Fills in ButtonStyle's fields from the design tokens, one constructor per kind of button. The
 * derived types add no data, so copying one into a plain ButtonStyle loses nothing. Fields left
 * out keep their defaults: only the primary style fades when pressed, and none sets a disabled
 * look.
 */
#include "ui/kit/ButtonStyle.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/SystemFont.h"

namespace sorvella {

PrimaryButtonStyle::PrimaryButtonStyle()
{
    labelFont = systemFont(13, QFont::Bold);
    labelColor = StandardColor::white();
    minimumHeight = 36;
    horizontalPadding = 12;
    fill = DesignToken::primary();
    pressedFill = QColor::fromRgbF(0.05f, 0.46f, 0.42f, 1.0f);
    pressedOpacity = 0.9;
}

SecondaryButtonStyle::SecondaryButtonStyle()
{
    labelFont = systemFont(13, QFont::Bold);
    labelColor = DesignToken::text();
    minimumHeight = 34;
    horizontalPadding = 12;
    fill = DesignToken::panel();
    pressedFill = DesignToken::primaryWeak();
    borderColor = DesignToken::line();
}

DashedButtonStyle::DashedButtonStyle()
{
    labelFont = systemFont(13, QFont::Bold);
    labelColor = DesignToken::primaryText();
    minimumHeight = 36;
    horizontalPadding = 12;
    fill = DesignToken::panelAlt();
    pressedFill = DesignToken::primaryWeak();
    // The token comes back by value, so changing the alpha here leaves the shared colour opaque.
    QColor border = DesignToken::primary();
    border.setAlphaF(0.4f);
    borderColor = border;
    dashPattern = {5.0, 3.0};
}

IconButtonStyle::IconButtonStyle()
{
    fixedSize = QSize(34, 34);
    fill = DesignToken::panelAlt();
    pressedFill = DesignToken::primaryWeak();
    borderColor = DesignToken::line();
}

} // namespace sorvella

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>

#include <optional>

namespace sorvella {

// How a push button looks: the measures and colours that StyledButton paints.
// A style shows the pressed state and, where it sets a disabled opacity, the
// disabled one; it has no focus or hover look of its own.
struct ButtonStyle
{
    static constexpr qreal cornerRadius = 7.0;

    std::optional<QFont> labelFont;   // unset: the caller's font
    std::optional<QColor> labelColor; // unset: the caller's colour (the system label colour)
    int minimumHeight = 0;
    std::optional<QSize> fixedSize;   // set: exactly this size, no padding
    int horizontalPadding = 0;        // on each side of the label
    QColor fill;
    QColor pressedFill;
    std::optional<QColor> borderColor; // 1 point, along the rounded rectangle
    QList<qreal> dashPattern;          // empty: a solid border
    qreal pressedOpacity = 1.0;        // of the whole button, label included
    qreal disabledOpacity = 1.0;       // likewise while disabled; 1: no disabled look

    bool operator==(const ButtonStyle &) const = default;
};

// The main action of a screen, sheet or card.
struct PrimaryButtonStyle : ButtonStyle
{
    PrimaryButtonStyle();
};

// The other text buttons.
struct SecondaryButtonStyle : ButtonStyle
{
    SecondaryButtonStyle();
};

// The detail pane's single re-apply action.
struct DashedButtonStyle : ButtonStyle
{
    DashedButtonStyle();
};

// Square buttons that show only a symbol.
struct IconButtonStyle : ButtonStyle
{
    IconButtonStyle();
};

} // namespace sorvella

/*
 * Supplies the palette as opaque constants. Each accessor builds its colour on the first call,
 * keeps it in a function-local static and returns a copy, so callers can alter theirs freely.
 */
#include "ui/kit/DesignToken.h"

namespace sorvella {

namespace {

// QColor keeps 16 bits a channel, so these two-decimal fractions survive
// unrounded (an 8-bit colour would turn 0.93 into 0.9294).
QColor srgb(float red, float green, float blue)
{
    // Channels must lie within 0 to 1; beyond that QColor switches to its extended format instead
    // of 16-bit integers.
    return QColor::fromRgbF(red, green, blue, 1.0f);
}

} // namespace

QColor DesignToken::background()
{
    static const QColor value = srgb(0.93f, 0.97f, 0.96f);
    return value;
}

QColor DesignToken::sidebar()
{
    static const QColor value = srgb(0.96f, 0.98f, 0.98f);
    return value;
}

QColor DesignToken::panel()
{
    static const QColor value = srgb(1.0f, 1.0f, 1.0f);
    return value;
}

QColor DesignToken::panelAlt()
{
    static const QColor value = srgb(0.97f, 0.98f, 0.98f);
    return value;
}

QColor DesignToken::detail()
{
    static const QColor value = srgb(0.98f, 1.0f, 0.99f);
    return value;
}

QColor DesignToken::text()
{
    static const QColor value = srgb(0.08f, 0.23f, 0.21f);
    return value;
}

QColor DesignToken::muted()
{
    static const QColor value = srgb(0.38f, 0.45f, 0.44f);
    return value;
}

// Also the border of the secondary and icon buttons and the rule under a Band, so a change shows
// in all of them.
QColor DesignToken::line()
{
    static const QColor value = srgb(0.78f, 0.86f, 0.85f);
    return value;
}

// The focus ring and the dashed button's border derive from this with their own alpha. The pressed
// fill of PrimaryButtonStyle is a separate literal and does not follow a change here.
QColor DesignToken::primary()
{
    static const QColor value = srgb(0.05f, 0.58f, 0.53f);
    return value;
}

// Pressed fill of the secondary, dashed and icon buttons.
QColor DesignToken::primaryWeak()
{
    static const QColor value = srgb(0.85f, 0.97f, 0.95f);
    return value;
}

QColor DesignToken::primaryText()
{
    static const QColor value = srgb(0.03f, 0.37f, 0.34f);
    return value;
}

QColor DesignToken::warning()
{
    static const QColor value = srgb(0.70f, 0.33f, 0.04f);
    return value;
}

QColor DesignToken::warningWeak()
{
    static const QColor value = srgb(1.0f, 0.95f, 0.78f);
    return value;
}

QColor DesignToken::danger()
{
    static const QColor value = srgb(0.76f, 0.11f, 0.11f);
    return value;
}

QColor DesignToken::dangerWeak()
{
    static const QColor value = srgb(1.0f, 0.89f, 0.89f);
    return value;
}

} // namespace sorvella

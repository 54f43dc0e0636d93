/*
 * Pins the palette and the standard radius to fixed numbers. A table pairs accessors with their
 * expected components, and one loop reads each colour through its accessor and compares channel by
 * channel. Separate tests cover values that must be exact rather than near.
 */
#include "ui/kit/DesignToken.h"

#include <gtest/gtest.h>

#include <functional>

namespace sorvella {
namespace {

struct TokenCase
{
    const char *name;
    // Holds the accessor, not a colour, so the loop can call it twice and compare the results.
    std::function<QColor()> read;
    double red;
    double green;
    double blue;
};

const TokenCase tokenCases[] = {
    {"background", &DesignToken::background, 0.93, 0.97, 0.96},
    {"sidebar", &DesignToken::sidebar, 0.96, 0.98, 0.98},
    {"panel", &DesignToken::panel, 1.0, 1.0, 1.0},
    {"panelAlt", &DesignToken::panelAlt, 0.97, 0.98, 0.98},
    {"detail", &DesignToken::detail, 0.98, 1.0, 0.99},
    {"text", &DesignToken::text, 0.08, 0.23, 0.21},
    {"muted", &DesignToken::muted, 0.38, 0.45, 0.44},
    {"line", &DesignToken::line, 0.78, 0.86, 0.85},
    {"primary", &DesignToken::primary, 0.05, 0.58, 0.53},
    {"primaryWeak", &DesignToken::primaryWeak, 0.85, 0.97, 0.95},
    {"primaryText", &DesignToken::primaryText, 0.03, 0.37, 0.34},
    {"warning", &DesignToken::warning, 0.70, 0.33, 0.04},
    {"warningWeak", &DesignToken::warningWeak, 1.0, 0.95, 0.78},
    {"danger", &DesignToken::danger, 0.76, 0.11, 0.11},
    {"dangerWeak", &DesignToken::dangerWeak, 1.0, 0.89, 0.89},
};

// Close enough for 16-bit channels, too close for an 8-bit rounding (0.93 -> 0.9294).
constexpr double exact = 1e-4;

TEST(DesignTokenTest, ColoursHoldTheTwoDecimalComponentsUnrounded)
{
    for (const TokenCase &token : tokenCases) {
        SCOPED_TRACE(token.name);
        const QColor colour = token.read();
        // redF() and its siblings convert from other colour models, so an HSV colour could pass
        // the component checks; this line rules that out.
        EXPECT_EQ(colour.spec(), QColor::Rgb);
        EXPECT_NEAR(colour.redF(), token.red, exact);
        EXPECT_NEAR(colour.greenF(), token.green, exact);
        EXPECT_NEAR(colour.blueF(), token.blue, exact);
        EXPECT_EQ(colour.alphaF(), 1.0);
        EXPECT_EQ(token.read(), colour) << "a second read gives the same value";
    }
}

TEST(DesignTokenTest, FullComponentsAreExactlyOne)
{
    // A full channel is stored as 65535 of 65535, which divides to exactly 1.0, so no tolerance is
    // needed.
    EXPECT_EQ(DesignToken::detail().greenF(), 1.0);
    EXPECT_EQ(DesignToken::warningWeak().redF(), 1.0);
    EXPECT_EQ(DesignToken::dangerWeak().redF(), 1.0);
    EXPECT_EQ(DesignToken::panel(), QColor(Qt::white));
}

TEST(DesignTokenTest, StandardRadiusIsEightPoints)
{
    EXPECT_EQ(DesignToken::radius(), 8.0);
    // Compiles only while radius() is constexpr, and a wrong value stops the build instead of
    // failing a test run.
    static_assert(DesignToken::radius() == 8.0);
}

} // namespace
} // namespace sorvella

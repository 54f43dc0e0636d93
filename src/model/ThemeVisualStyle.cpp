/*
 * Lists the visual styles and gives each the text that a manifest's JSON stores for it.
 */
#include "model/ThemeVisualStyle.h"

using namespace Qt::StringLiterals;

namespace sorvella {

template <>
QList<ThemeVisualStyle> allCases<ThemeVisualStyle>()
{
    return {ThemeVisualStyle::glassMinimal, ThemeVisualStyle::blackMono, ThemeVisualStyle::colorRound};
}

QString rawText(ThemeVisualStyle style)
{
    switch (style) {
    case ThemeVisualStyle::glassMinimal:
        return u"glassMinimal"_s;
    case ThemeVisualStyle::blackMono:
        return u"blackMono"_s;
    case ThemeVisualStyle::colorRound:
        return u"colorRound"_s;
    }
    // The switch has no default, so the compiler can warn about a style without text; a value
    // outside the enum ends here.
    return {};
}

} // namespace sorvella

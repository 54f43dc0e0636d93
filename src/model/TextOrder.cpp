/*
 * Orders strings by code point while comparing single UTF-16 units, by remapping each unit to a
 * sort key.
 */
#include "model/TextOrder.h"

namespace sorvella {

namespace {

// Moves the surrogates (U+10000 and above) above U+E000..U+FFFF.
char32_t codePointOrderKey(char16_t unit)
{
    // U+E000..U+FFFF move down to D800..F7FF and the surrogates D800..DFFF up to F800..FFFF, so
    // the two ranges swap places without overlapping.
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

} // namespace

bool codePointLess(const QString &left, const QString &right)
{
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend(),
                                        [](QChar a, QChar b) {
                                            return codePointOrderKey(a.unicode()) < codePointOrderKey(b.unicode());
                                        });
}

QStringList sortedByCodePoint(QStringList texts)
{
    std::sort(texts.begin(), texts.end(), codePointLess);
    return texts;
}

} // namespace sorvella

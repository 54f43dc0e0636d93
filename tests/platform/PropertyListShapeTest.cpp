/*
 * Feeds isBoundedXmlPropertyList documents whose nesting is known and compares its verdict at a
 * limit of 256 levels. Nothing is parsed into values here; the answer is only whether the text
 * stays within the limit.
 */
#include "platform/PropertyListShape.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

using namespace sorvella;

namespace {

// Puts inside into the innermost of depth arrays. The plist and dict around them come on top of
// depth, yet 256 arrays still pass a limit of 256 and 257 do not.
QByteArray nested(int depth, const QByteArray &inside = {})
{
    return "<plist><dict><key>Deep</key>" + QByteArray("<array>").repeated(depth) + inside
           + QByteArray("</array>").repeated(depth) + "</dict></plist>";
}

} // namespace

// The XML check is an upper bound: levels a lenient reader might find in
// comments, declarations, character data or inside a tag count as levels, and
// closing tags there never count back.
TEST(PropertyListShape, XmlDepthCannotBeHiddenFromTheCheck)
{
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                              "\"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    const QByteArray closings = QByteArray("</array>").repeated(20);
    // Twenty are enough to cross the limit from 250: 250 + 20 = 270. Were the 20 closings in a
    // comment counted back, 250 - 20 + 20 = 250 would wrongly pass.
    const QByteArray openings = QByteArray("<array>").repeated(20);
    struct Case
    {
        const char *label;
        QByteArray xml;
        bool bounded;
    };
    const QList<Case> cases = {
        {"plain, at the limit", header + nested(256), true},
        {"plain, one too deep", header + nested(257), false},
        {"empty elements add no level", header + nested(250, QByteArray("<array/>").repeated(300)), true},
        {"closings in a comment", header + nested(250, "<!--" + closings + "-->" + openings), false},
        {"closings in character data", header + nested(250, "<![CDATA[" + closings + "]]>" + openings), false},
        {"openings in a comment", header + nested(250, "<!--" + openings + "-->"), false},
        {"openings in a declaration", "<!DOCTYPE plist [" + openings + "]>" + nested(250), false},
        {"openings inside a tag", nested(250, "<string a=\"" + openings + "\">x</string>"), false},
        {"comment not closed", header + nested(1, "<!-- open"), false},
        {"tag not closed", "<plist><dict", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isBoundedXmlPropertyList(c.xml, 256), c.bounded) << c.label;
}

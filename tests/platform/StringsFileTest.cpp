/*
 * Runs parseStringsFile over text, UTF-16 and property list input and compares the resulting map,
 * or expects no value for malformed input. An empty table and a rejected file are different
 * results: empty text gives a table without entries.
 */
#include "platform/StringsFile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace sorvella;

TEST(StringsFile, ReadsTheOldStyleTextForm)
{
    // The outer braces are optional, and quotes may be double, single or left out for plain words.
    // In the escapes, \U00e9 is a hexadecimal code for é and \101 an octal one, 64 + 1 = 65, for
    // A. A key without a value stands for itself, and of two equal keys the later one wins.
    const struct {
        const char *text;
        QVariantMap expected;
    } cases[] = {
        {"\"CFBundleName\" = \"Mail\";", {{QStringLiteral("CFBundleName"), QStringLiteral("Mail")}}},
        {"/* c */ CFBundleName = Mail; // trailing\n", {{QStringLiteral("CFBundleName"), QStringLiteral("Mail")}}},
        {"{ \"a\" = \"1\"; b = '2'; }", {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}},
        {"\"k\" = \"q\\\"uote\\\\ \\n\\t\\U00e9\\101\";", {{QStringLiteral("k"), QStringLiteral("q\"uote\\ \n\t\u00e9A")}}},
        {"\"lone\";", {{QStringLiteral("lone"), QStringLiteral("lone")}}},
        {"\"a\" = \"1\"; \"a\" = \"2\";", {{QStringLiteral("a"), QStringLiteral("2")}}},
        {"\"e\" = \"\";", {{QStringLiteral("e"), QString()}}},
        {"\"n\" = \"中文\";", {{QStringLiteral("n"), QStringLiteral("中文")}}},
        {"\"l\" = (a, \"b\"); \"d\" = { x = y; }; \"h\" = <0aff>;",
         {{QStringLiteral("l"), QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
          {QStringLiteral("d"), QVariantMap{{QStringLiteral("x"), QStringLiteral("y")}}},
          {QStringLiteral("h"), QByteArray("\x0a\xff", 2)}}},
        {"", {}},
        {"  /* only a comment */ ", {}},
    };
    for (const auto &c : cases) {
        const auto table = parseStringsFile(QByteArray(c.text));
        ASSERT_TRUE(table) << c.text;
        EXPECT_EQ(*table, c.expected) << c.text;
    }
}

TEST(StringsFile, RejectsMalformedText)
{
    // Each text breaks one rule, such as a missing semicolon, an unclosed string, comment or
    // brace, a brace too many, a digit that is not hexadecimal, or a list without a comma.
    for (const char *text : {"\"a\" = \"1\"", "\"a\" \"1\";", "\"a\" = \"open;", "/* open", "{ \"a\" = \"1\";",
                             "\"a\" = \"1\"; }", "= \"1\";", "\"a\" = <0g>;", "\"a\" = (b c);", "\"\\u\" = 1;"}) {
        EXPECT_FALSE(parseStringsFile(QByteArray(text))) << text;
    }
    EXPECT_FALSE(parseStringsFile(QByteArray("\"a\" = \"\xff\xfe\xfd\";", 12))); // not UTF-8
}

TEST(StringsFile, ReadsUtf16WithAndWithoutByteOrderMark)
{
    const QString text = QStringLiteral("\"CFBundleDisplayName\" = \"日历\";\n");
    const QVariantMap expected{{QStringLiteral("CFBundleDisplayName"), QStringLiteral("日历")}};
    for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        for (bool bom : {true, false}) {
            // Without the mark, the byte order has to be found from the data itself.
            QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            const QByteArray data = encoder(text);
            EXPECT_EQ(parseStringsFile(data), expected) << int(encoding) << bom;
        }
    }
    QByteArray utf8WithBom = "\xEF\xBB\xBF";
    utf8WithBom += text.toUtf8();
    EXPECT_EQ(parseStringsFile(utf8WithBom), expected);
}

TEST(StringsFile, PropertyListThatIsNotADictionaryIsRejected)
{
    // Well-formed XML, so the refusal comes from the root being an array where a table of keys is
    // needed.
    const QByteArray array = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><string>a</string></array></plist>";
    EXPECT_FALSE(parseStringsFile(array));
    // The start is that of a binary property list, but what follows is no valid body.
    EXPECT_FALSE(parseStringsFile(QByteArray("bplist00garbage")));
}

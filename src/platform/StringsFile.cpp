/*
 * Turns the bytes of a strings table into a map. Binary and XML lists go to parsePropertyList;
 * everything else is decoded to UTF-16 and read by a recursive descent parser. The parser's
 * methods share one cursor: each starts at its own token and leaves the cursor just behind it, and
 * the callers skip blanks and comments in between. The first error ends the whole parse with
 * nothing, so no partial table comes back.
 */
#include "platform/StringsFile.h"

#include "platform/PropertyList.h"

#include <QStringDecoder>
#include <QVariantList>

namespace sorvella {

namespace {

// Dictionaries and arrays are parsed by recursion, so this limit bounds the stack that nested
// input can use.
constexpr int maximumDepth = 256;

// A byte order mark decides the encoding and is skipped. Without one, a single zero among the
// first two bytes shows UTF-16: 22 00 is a quote in little endian, 00 22 in big endian. The rest
// is taken as UTF-8.
std::optional<QString> decodeText(const QByteArray &data)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    if (data.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (data.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    } else if (data.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (data.size() >= 2 && data[0] != 0 && data[1] == 0) {
        encoding = QStringConverter::Utf16LE;
    } else if (data.size() >= 2 && data[0] == 0 && data[1] != 0) {
        encoding = QStringConverter::Utf16BE;
    }
    // Stateless makes a sequence cut off at the end count as an error; otherwise the decoder would
    // hold it back for a next call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(QByteArrayView(data).sliced(skip));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The old-style (OpenStep) text form that property-list readers no longer parse.
class TextParser
{
public:
    explicit TextParser(QStringView text) : m_text(text) {}

    std::optional<QVariantMap> parseTable()
    {
        if (!skipSpace())
            return std::nullopt;
        std::optional<QVariantMap> table;
        // The braces around the whole table are optional, and the body must know which form it is
        // in to tell where it ends.
        if (peek() == u'{') {
            ++m_pos;
            table = dictionaryBody(true, 1);
        } else {
            table = dictionaryBody(false, 1);
        }
        // Text left over after the table, such as a second closing brace, refuses the file.
        if (!table || !skipSpace() || !atEnd())
            return std::nullopt;
        return table;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null character at the end matches no punctuation, so callers can compare without testing
    // for the end first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    // A slash counts as a plain character, yet "//" at the start of a token is a comment because
    // skipSpace runs first. Inside a token it stays text: a//b is one string.
    static bool isUnquotedCharacter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
            || u == u'$' || u == u'/' || u == u':' || u == u'.' || u == u'-';
    }

    // Skips blanks and comments; false on an unterminated comment.
    bool skipSpace()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'*') {
                const qsizetype end = m_text.indexOf(u"*/", m_pos + 2);
                if (end < 0)
                    return false;
                m_pos = end + 2;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'/') {
                // Stops before the line break, which the next round skips as a blank. The end of
                // the text may close this kind of comment too.
                while (!atEnd() && peek() != u'\n' && peek() != u'\r')
                    ++m_pos;
            } else {
                break;
            }
        }
        return true;
    }

    // Reads entries up to the closing brace, or up to the end of the text when not braced. The
    // opening brace is already consumed. A key that comes twice keeps its last value.
    std::optional<QVariantMap> dictionaryBody(bool braced, int depth)
    {
        if (depth > maximumDepth)
            return std::nullopt;
        QVariantMap map;
        for (;;) {
            if (!skipSpace())
                return std::nullopt;
            if (atEnd())
                return braced ? std::nullopt : std::optional(map);
            if (braced && peek() == u'}') {
                ++m_pos;
                return map;
            }
            const auto key = string();
            if (!key || !skipSpace())
                return std::nullopt;
            if (peek() == u';') {
                // A strings table may list a key alone; its value is the key.
                ++m_pos;
                map.insert(*key, *key);
                continue;
            }
            if (peek() != u'=')
                return std::nullopt;
            ++m_pos;
            if (!skipSpace())
                return std::nullopt;
            const auto item = value(depth + 1);
            // The semicolon is required after every value, including the last one before a closing
            // brace.
            if (!item || !skipSpace() || peek() != u';')
                return std::nullopt;
            ++m_pos;
            map.insert(*key, *item);
        }
    }

    // The first character chooses the form. A dictionary gets the same depth as this value, and
    // its own items get one more, so each level of nesting counts once.
    std::optional<QVariant> value(int depth)
    {
        if (depth > maximumDepth)
            return std::nullopt;
        const QChar c = peek();
        if (c == u'{') {
            ++m_pos;
            auto map = dictionaryBody(true, depth);
            return map ? std::optional<QVariant>(*map) : std::nullopt;
        }
        if (c == u'(')
            return array(depth);
        if (c == u'<')
            return data();
        auto text = string();
        return text ? std::optional<QVariant>(*text) : std::nullopt;
    }

    std::optional<QVariant> array(int depth)
    {
        ++m_pos;
        QVariantList list;
        for (;;) {
            if (!skipSpace())
                return std::nullopt;
            if (peek() == u')') {
                ++m_pos;
                return QVariant(list);
            }
            const auto item = value(depth + 1);
            if (!item || !skipSpace())
                return std::nullopt;
            list.append(*item);
            // The comma is needed between items but may also follow the last: (a, b,) gives two
            // items, while (a b) is refused.
            if (peek() == u',') {
                ++m_pos;
            } else if (peek() != u')') {
                return std::nullopt;
            }
        }
    }

    // Blanks may stand anywhere between the digits: <0fa 712> gives the three bytes 0F A7 12, and
    // <> gives empty data.
    std::optional<QVariant> data()
    {
        ++m_pos;
        QByteArray hex;
        while (!atEnd() && peek() != u'>') {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_pos;
                continue;
            }
            // Checked here because fromHex skips characters that are no hex digits instead of
            // failing.
            if (!isHexDigit(c))
                return std::nullopt;
            hex.append(char(c.unicode()));
            ++m_pos;
        }
        if (atEnd() || hex.size() % 2 != 0)
            return std::nullopt;
        ++m_pos;
        return QVariant(QByteArray::fromHex(hex));
    }

    // Call only after isHexDigit. Setting bit 0x20 lowers the letter: B (0x42) becomes b (0x62),
    // which gives 11.
    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        return (u | 0x20) - u'a' + 10;
    }

    static bool isHexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    }

    std::optional<QString> string()
    {
        const QChar c = peek();
        if (c == u'"' || c == u'\'')
            return quoted(c);
        const qsizetype start = m_pos;
        while (!atEnd() && isUnquotedCharacter(peek()))
            ++m_pos;
        // An unquoted string needs at least one character; an empty one can only be written with
        // quotes. This also refuses stray punctuation and a missing key or value.
        if (m_pos == start)
            return std::nullopt;
        return m_text.sliced(start, m_pos - start).toString();
    }

    // Only the kind of quote that opened the string closes it, so the other kind can stand inside
    // unescaped.
    std::optional<QString> quoted(QChar quote)
    {
        ++m_pos;
        QString result;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            if (c == quote)
                return result;
            if (c != u'\\') {
                result.append(c);
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'a': result.append(QChar(0x07)); break;
            case u'b': result.append(QChar(0x08)); break;
            case u'f': result.append(QChar(0x0C)); break;
            case u'n': result.append(QChar(0x0A)); break;
            case u'r': result.append(QChar(0x0D)); break;
            case u't': result.append(QChar(0x09)); break;
            case u'v': result.append(QChar(0x0B)); break;
            case u'U':
            case u'u': {
                char16_t code = 0;
                int digits = 0;
                while (digits < 4 && !atEnd() && isHexDigit(peek())) {
                    code = char16_t(code * 16 + hexValue(peek()));
                    ++m_pos;
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
                result.append(QChar(code));
                break;
            }
            default:
                // One to three octal digits: \101 is 65, the letter A. Three digits can exceed a
                // byte, and the mask keeps the low eight bits, so \777 gives 255.
                if (e >= u'0' && e <= u'7') {
                    int code = e.unicode() - u'0';
                    for (int digits = 1; digits < 3 && !atEnd() && peek() >= u'0' && peek() <= u'7'; ++digits)
                        code = code * 8 + (m_text[m_pos++].unicode() - u'0');
                    result.append(QChar(char16_t(code & 0xFF)));
                } else {
                    // Any other escaped character stands for itself, which is how quotes and
                    // backslashes are written.
                    result.append(e);
                }
            }
        }
        return std::nullopt;
    }

    // Only a view: the decoded string must outlive the parser, as the local in parseStringsFile
    // does.
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<QVariantMap> parseStringsFile(const QByteArray &data)
{
    if (data.startsWith("bplist") || looksLikeXmlPropertyList(data)) {
        const auto list = parsePropertyList(data);
        if (!list || list->typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        return list->toMap();
    }
    // Empty data passes through here and gives an empty table, not nothing.
    const auto text = decodeText(data);
    if (!text)
        return std::nullopt;
    return TextParser(*text).parseTable();
}

} // namespace sorvella

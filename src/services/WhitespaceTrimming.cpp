/*
 * Narrows a range from both ends until it meets characters to keep, then copies that range once;
 * white space inside the text stays.
 */
#include "services/WhitespaceTrimming.h"

namespace sorvella {

namespace {

bool isWhitespaceOrNewline(QChar character)
{
    const char16_t unit = character.unicode();
    // These are control characters by category, so the switch below would miss them.
    if ((unit >= 0x0009 && unit <= 0x000D) || unit == 0x0085)
        return true;
    switch (character.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString trimmedWhitespaceAndNewlines(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespaceOrNewline(text.at(begin)))
        ++begin;
    // Stopping at begin makes text of nothing but white space come out empty.
    while (end > begin && isWhitespaceOrNewline(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace sorvella

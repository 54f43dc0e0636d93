/*
 * Formats the two counts as one text and passes it with its colours to the base capsule.
 */
#include "ui/library/LibraryCountCapsule.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/SystemFont.h"

namespace sorvella {

namespace {

constexpr int capsuleHeight = 24;
constexpr int horizontalPadding = 8;

} // namespace

LibraryCountCapsule::LibraryCountCapsule(QWidget *parent)
    : TextCapsule(systemFont(12, QFont::Bold), capsuleHeight, horizontalPadding, parent)
{
    setObjectName(QStringLiteral("libraryCountCapsule"));
    // Gives the capsule a text from the start, so it reads "0 / 0" until the first real counts
    // arrive.
    setCounts(0, 0);
}

void LibraryCountCapsule::setCounts(qsizetype shown, qsizetype total)
{
    setContent(QString::number(shown) + QStringLiteral(" / ") + QString::number(total), DesignToken::primaryText(),
               DesignToken::primaryWeak());
}

} // namespace sorvella

/*
 * Turns a compatibility status into a text and background colour and passes them to TextCapsule.
 */
#include "ui/themes/ResourceStatusCapsule.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/SystemFont.h"

namespace sorvella {

namespace {

constexpr int capsuleHeight = 22;
constexpr int horizontalPadding = 8;

} // namespace

ResourceStatusCapsule::ResourceStatusCapsule(const QString &text, CompatibilityStatus status, QWidget *parent)
    : TextCapsule(systemFont(11, QFont::Bold), capsuleHeight, horizontalPadding, parent)
    , m_status(status)
{
    // The base received only font and sizes, so the first text and colours are set here.
    setContent(text, status);
}

void ResourceStatusCapsule::setContent(const QString &text, CompatibilityStatus status)
{
    m_status = status;
    // Only mayNeedRefresh selects the warning pair; any other value falls through to the primary
    // colours.
    const bool warns = status == CompatibilityStatus::mayNeedRefresh;
    TextCapsule::setContent(text, warns ? DesignToken::warning() : DesignToken::primaryText(),
                            warns ? DesignToken::warningWeak() : DesignToken::primaryWeak());
}

} // namespace sorvella

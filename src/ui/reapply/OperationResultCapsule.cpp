/*
 * Fixes the base capsule's font, height and padding and fills it at construction with the result's
 * title and the colours OperationResultStyle gives for it.
 */
#include "ui/reapply/OperationResultCapsule.h"

#include "ui/kit/SystemFont.h"
#include "ui/reapply/OperationResultStyle.h"

namespace sorvella {

OperationResultCapsule::OperationResultCapsule(OperationLogResult result, QWidget *parent)
    : TextCapsule(systemFont(11, QFont::Bold), capsuleHeight, horizontalPadding, parent)
    , m_result(result)
{
    const OperationResultStyle style = OperationResultStyle::of(result);
    setContent(title(result), style.colour, style.background);
}

} // namespace sorvella

/*
 * Maps a log result to the symbol and colours that the row's tile and the capsule share.
 */
#include "ui/reapply/OperationResultStyle.h"

#include "ui/kit/DesignToken.h"

namespace sorvella {

OperationResultStyle OperationResultStyle::of(OperationLogResult result)
{
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a result is added.
    switch (result) {
    case OperationLogResult::success:
        return {QStringLiteral("checkmark"), DesignToken::primaryText(), DesignToken::primaryWeak()};
    case OperationLogResult::failure:
        return {QStringLiteral("xmark"), DesignToken::danger(), DesignToken::dangerWeak()};
    case OperationLogResult::partial:
        return {QStringLiteral("exclamationmark"), DesignToken::warning(), DesignToken::warningWeak()};
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace sorvella

/*
 * Pairs each failure code of the applier with its user-facing sentence, built once during
 * construction.
 */
#include "services/IconApplierError.h"

namespace sorvella {

IconApplierError::IconApplierError(Code code)
    : DescribedError(describe(code)), m_code(code)
{
}

QString IconApplierError::describe(Code code)
{
    switch (code) {
    case Code::cannotLoadImage:
        return QStringLiteral("无法读取这个图标文件。请尝试 PNG、JPG、TIFF 或 ICNS 文件。");
    case Code::applyFailed:
        return QStringLiteral("图标替换失败。该应用可能需要权限，或受到 macOS 系统保护。");
    case Code::restoreFailed:
        return QStringLiteral("恢复默认图标失败。该应用可能需要权限，或受到 macOS 系统保护。");
    }
    // Only a value outside the enumerators gets here and has an empty text.
    return {};
}

} // namespace sorvella

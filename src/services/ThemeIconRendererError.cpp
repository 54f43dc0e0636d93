/*
 * Pairs the renderer's error code with the text passed to the base class; every code shares one
 * message.
 */
#include "services/ThemeIconRendererError.h"

namespace sorvella {

ThemeIconRendererError::ThemeIconRendererError(Code code)
    : DescribedError(describe(code)), m_code(code)
{
}

QString ThemeIconRendererError::describe(Code code)
{
    switch (code) {
    case Code::cannotEncode:
        break;
    }
    return QStringLiteral("无法生成主题图标文件。");
}

} // namespace sorvella

#include "services/ThemeIconRendererError.h"

namespace sorvella {

ThemeIconRendererError::ThemeIconRendererError(Code code)
    : m_code(code), m_utf8(description().toUtf8())
{
}

QString ThemeIconRendererError::description() const
{
    switch (m_code) {
    case Code::cannotEncode:
        break;
    }
    return QStringLiteral("无法生成主题图标文件。");
}

} // namespace sorvella

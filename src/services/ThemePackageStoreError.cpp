/*
 * Turns each reason for refusing a package into the text the user reads, and keeps the code and
 * file name for callers.
 */
#include "services/ThemePackageStoreError.h"

namespace sorvella {

// The base class is initialised before the members, so the description is built before the file
// name is moved away.
ThemePackageStoreError::ThemePackageStoreError(Code code, QString file)
    : DescribedError(describe(code, file)), m_code(code), m_file(std::move(file))
{
}

QString ThemePackageStoreError::describe(Code code, const QString &file)
{
    switch (code) {
    case Code::missingIconFile:
        return QStringLiteral("主题包缺少图标资源：") + file + QStringLiteral("。");
    case Code::invalidManifest:
        return QStringLiteral("主题包无效。请确认目录内包含正确的 manifest.json。");
    case Code::unsupportedFormat:
        return QStringLiteral("主题包格式版本不受支持。");
    case Code::duplicateBundleIdentifier:
        return QStringLiteral("主题包中存在重复或空的 Bundle ID。");
    case Code::invalidAssetPath:
        return QStringLiteral("主题包包含无效的图标资源路径。");
    case Code::exportTargetOverlapsSource:
        return QStringLiteral("不能导出到主题包自身或已安装主题所在的目录，请选择其他位置。");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

} // namespace sorvella

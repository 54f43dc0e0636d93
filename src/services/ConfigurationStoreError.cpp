/*
 * Turns an error code into fixed Chinese text once, as the error is constructed; only
 * damagedBackupFile works the file name into its text.
 */
#include "services/ConfigurationStoreError.h"

namespace sorvella {

// The base class is initialised before the members, so the text is built while `file` still holds
// the name; only afterwards is it moved into m_file.
ConfigurationStoreError::ConfigurationStoreError(Code code, QString file)
    : DescribedError(description(code, file)), m_code(code), m_file(std::move(file))
{
}

QString ConfigurationStoreError::description(Code code, const QString &file)
{
    switch (code) {
    case Code::invalidBackup:
        return QStringLiteral("备份包无效。请确认目录内包含 replacements.json。");
    case Code::missingStoredIcon:
        return QStringLiteral("保存的图标文件不存在，请重新选择图标或导入备份。");
    case Code::imageEncodingFailed:
        return QStringLiteral("图标图片无法编码为 PNG。");
    case Code::emptyLibraryName:
        return QStringLiteral("图标名称不能为空。");
    case Code::libraryItemNotFound:
        return QStringLiteral("找不到要修改的图库图标。");
    case Code::libraryFileMissing:
        return QStringLiteral("图库图标文件不存在。");
    case Code::backupTargetOverlapsSupportFolder:
        return QStringLiteral("备份位置不能是配置目录本身，也不能位于配置目录之内或包含配置目录。请选择其他位置。");
    case Code::backupSourceInSupportFolder:
        return QStringLiteral("不能从当前配置目录或导入时会被替换的目录中导入备份。请选择其他备份包。");
    case Code::libraryExportTargetHoldsLibrary:
        return QStringLiteral("导出位置包含图标库文件，不能替换。请选择其他位置。");
    case Code::recordWithoutIdentifier:
        return QStringLiteral("替换记录缺少应用标识，未保存。");
    case Code::damagedBackupFile:
        return QStringLiteral("备份包中的 ") + file + QStringLiteral(" 无法读取或格式不正确。");
    }
    // Reached only by a value that is none of the enumerators, since each case above returns; the
    // text is then a null string.
    return {};
}

} // namespace sorvella

/*
 * Pins the user-visible text of the error codes listed below, and checks that code, file and
 * equality agree with what an error was built from.
 */
#include "services/ConfigurationStoreError.h"

#include <gtest/gtest.h>

using namespace sorvella;
using Code = ConfigurationStoreError::Code;

TEST(ConfigurationStoreError, DescriptionsAreTheExactTexts)
{
    // A row without a third value passes an empty file name and expects it back. Only the
    // damaged-backup row gives one, and its text contains that same name.
    const struct {
        Code code;
        const char *text;
        QString file = QString(); // the package item of the backup code
    } cases[] = {
        {Code::invalidBackup, "备份包无效。请确认目录内包含 replacements.json。"},
        {Code::missingStoredIcon, "保存的图标文件不存在，请重新选择图标或导入备份。"},
        {Code::imageEncodingFailed, "图标图片无法编码为 PNG。"},
        {Code::emptyLibraryName, "图标名称不能为空。"},
        {Code::libraryItemNotFound, "找不到要修改的图库图标。"},
        {Code::libraryFileMissing, "图库图标文件不存在。"},
        {Code::backupTargetOverlapsSupportFolder,
         "备份位置不能是配置目录本身，也不能位于配置目录之内或包含配置目录。请选择其他位置。"},
        {Code::backupSourceInSupportFolder, "不能从当前配置目录或导入时会被替换的目录中导入备份。请选择其他备份包。"},
        {Code::libraryExportTargetHoldsLibrary, "导出位置包含图标库文件，不能替换。请选择其他位置。"},
        {Code::recordWithoutIdentifier, "替换记录缺少应用标识，未保存。"},
        {Code::damagedBackupFile, "备份包中的 library-icons.json 无法读取或格式不正确。",
         QStringLiteral("library-icons.json")},
    };
    for (const auto &c : cases) {
        const ConfigurationStoreError error(c.code, c.file);
        EXPECT_EQ(error.description(), QString::fromUtf8(c.text)) << c.text;
        // what() must return the same text as description(), as UTF-8 bytes, so callers that only
        // know std::exception see the full message.
        EXPECT_STREQ(error.what(), c.text);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.file(), c.file);
        EXPECT_EQ(error, ConfigurationStoreError(c.code, c.file));
    }
    // The file takes part in the comparison: equal codes with different files are different
    // errors.
    EXPECT_FALSE(ConfigurationStoreError(Code::damagedBackupFile, QStringLiteral("a"))
                 == ConfigurationStoreError(Code::damagedBackupFile, QStringLiteral("b")));
    EXPECT_FALSE(ConfigurationStoreError(Code::invalidBackup) == ConfigurationStoreError(Code::emptyLibraryName));
}

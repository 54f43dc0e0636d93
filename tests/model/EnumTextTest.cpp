/*
 * Pins the stored texts, displayed titles and symbol names of the model's enums. The helpers walk
 * allCases, so comparing one list checks the wording, the number of cases and their order
 * together. Reading back is checked separately: fromRawText must accept exactly the text that
 * rawText gives and nothing close to it. A case added to one of these enums therefore needs its
 * texts added to the matching list here.
 */
#include "model/CompatibilityStatus.h"
#include "model/IconLibraryItem.h"
#include "model/IconReplacement.h"
#include "model/OperationLogEntry.h"
#include "model/ReapplyCandidate.h"
#include "model/SidebarSection.h"
#include "model/ThemeVisualStyle.h"
#include "QtPrinters.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Enum cannot be deduced and has to be named by the caller. The callers wrap title, explanation
// and symbolName in lambdas because title is overloaded for several enums and an overloaded name
// cannot be deduced as Text.
template <typename Enum, typename Text>
QStringList textsOf(Text text)
{
    QStringList texts;
    for (Enum value : allCases<Enum>())
        texts.append(text(value));
    return texts;
}

template <typename Enum>
QStringList rawTextsOf()
{
    return textsOf<Enum>([](Enum value) { return rawText(value); });
}

// Tries each raw text and four near misses. For "name" these are "NAME", "Name", "name " and "
// name". The capitalised form differs from the original only while raw texts begin with a
// lower-case letter; one that began with a capital would fail here.
template <typename Enum>
void expectExactRawTextLookup()
{
    for (Enum value : allCases<Enum>()) {
        const QString text = rawText(value);
        EXPECT_EQ(fromRawText<Enum>(text), value) << text.toStdString();
        EXPECT_FALSE(fromRawText<Enum>(text.toUpper())) << text.toStdString();
        EXPECT_FALSE(fromRawText<Enum>(text.left(1).toUpper() + text.mid(1))) << text.toStdString();
        EXPECT_FALSE(fromRawText<Enum>(text + u' ')) << text.toStdString();
        EXPECT_FALSE(fromRawText<Enum>(u' ' + text)) << text.toStdString();
    }
    // No text at all must not fall back to a first or default case.
    EXPECT_FALSE(fromRawText<Enum>(QString()));
}

} // namespace

TEST(EnumText, CompatibilityStatusTexts)
{
    EXPECT_EQ(rawTextsOf<CompatibilityStatus>(),
              (QStringList{u"supported"_s, u"needsPermission"_s, u"systemProtected"_s, u"mayNeedRefresh"_s,
                           u"unknown"_s}));
    EXPECT_EQ(textsOf<CompatibilityStatus>([](CompatibilityStatus s) { return title(s); }),
              (QStringList{u"可替换"_s, u"需权限"_s, u"系统保护"_s, u"可能需刷新"_s, u"未知"_s}));
    // The explanations are compared in full, so a change of wording has to be made here too.
    EXPECT_EQ(textsOf<CompatibilityStatus>([](CompatibilityStatus s) { return explanation(s); }),
              (QStringList{u"该应用位于可写目录，可以尝试替换图标。替换后 Dock 可能需要刷新缓存。"_s,
                           u"该应用可能需要你授权访问或管理员权限后才能替换图标。"_s,
                           u"该应用位于系统保护目录，macOS 不允许普通应用修改它的图标。"_s,
                           u"图标可替换，但 Dock 或 Finder 可能仍显示缓存图标。"_s,
                           u"尚未确认该应用的兼容性，建议先单独测试。"_s}));
    EXPECT_EQ(fromRawText<CompatibilityStatus>(u"mayNeedRefresh"_s), CompatibilityStatus::mayNeedRefresh);
    EXPECT_FALSE(fromRawText<CompatibilityStatus>(u"MayNeedRefresh"_s));
    EXPECT_FALSE(fromRawText<CompatibilityStatus>(u"mayNeedRefresh "_s));
}

TEST(EnumText, SidebarSectionTextsAndSymbols)
{
    EXPECT_EQ(rawTextsOf<SidebarSection>(),
              (QStringList{u"apps"_s, u"themes"_s, u"library"_s, u"reapply"_s, u"settings"_s}));
    EXPECT_EQ(textsOf<SidebarSection>([](SidebarSection s) { return title(s); }),
              (QStringList{u"应用"_s, u"主题"_s, u"图标库"_s, u"重新应用"_s, u"设置"_s}));
    EXPECT_EQ(textsOf<SidebarSection>([](SidebarSection s) { return symbolName(s); }),
              (QStringList{u"square.grid.2x2"_s, u"shippingbox"_s, u"rectangle.stack"_s, u"arrow.clockwise"_s,
                           u"gearshape"_s}));
    EXPECT_EQ(fromRawText<SidebarSection>(u"settings"_s), SidebarSection::settings);
    EXPECT_FALSE(fromRawText<SidebarSection>(u"Settings"_s));
}

TEST(EnumText, LibrarySortTitles)
{
    EXPECT_EQ(rawTextsOf<IconLibrarySort>(), (QStringList{u"newest"_s, u"oldest"_s, u"name"_s, u"fileName"_s}));
    EXPECT_EQ(textsOf<IconLibrarySort>([](IconLibrarySort s) { return title(s); }),
              (QStringList{u"最新导入"_s, u"最早导入"_s, u"名称"_s, u"文件名"_s}));
}

TEST(EnumText, ReapplyReasonTitles)
{
    EXPECT_EQ(rawTextsOf<ReapplyReason>(),
              (QStringList{u"appUpdated"_s, u"appModified"_s, u"appMoved"_s, u"iconFileMissing"_s}));
    EXPECT_EQ(textsOf<ReapplyReason>([](ReapplyReason r) { return title(r); }),
              (QStringList{u"应用版本已变化"_s, u"应用文件已变化"_s, u"应用安装路径已变化"_s, u"图标文件缺失"_s}));
}

TEST(EnumText, OperationLogLabels)
{
    EXPECT_EQ(rawTextsOf<OperationLogAction>(),
              (QStringList{u"replaceCustom"_s, u"restoreDefault"_s, u"applyTheme"_s, u"reapplyAll"_s,
                           u"refreshCache"_s, u"importTheme"_s, u"exportTheme"_s, u"importBackup"_s,
                           u"exportBackup"_s, u"importLibrary"_s, u"applyLibrary"_s, u"deleteLibrary"_s,
                           u"renameLibrary"_s, u"exportLibrary"_s, u"revealLibrary"_s, u"cleanupOrphaned"_s}));
    // Titles stand in the same order as the raw texts above, which pairs "cleanupOrphaned" with
    // "清理孤立配置" at the end.
    EXPECT_EQ(textsOf<OperationLogAction>([](OperationLogAction a) { return title(a); }),
              (QStringList{u"替换图标"_s, u"恢复默认"_s, u"应用主题"_s, u"重新应用"_s, u"刷新缓存"_s,
                           u"导入主题"_s, u"导出主题"_s, u"导入备份"_s, u"导出备份"_s, u"导入图标"_s,
                           u"应用图库"_s, u"删除图标"_s, u"重命名图标"_s, u"导出图标"_s, u"显示图标"_s,
                           u"清理孤立配置"_s}));
    EXPECT_EQ(rawTextsOf<OperationLogResult>(), (QStringList{u"success"_s, u"failure"_s, u"partial"_s}));
    EXPECT_EQ(textsOf<OperationLogResult>([](OperationLogResult r) { return title(r); }),
              (QStringList{u"成功"_s, u"失败"_s, u"部分成功"_s}));

    // The entry's own title methods must agree with the free title functions. Changing the action
    // afterwards shows that the title follows the current field.
    OperationLogEntry entry;
    entry.action = OperationLogAction::importLibrary;
    entry.result = OperationLogResult::partial;
    EXPECT_EQ(entry.actionTitle(), u"导入图标"_s);
    EXPECT_EQ(entry.resultTitle(), u"部分成功"_s);
    entry.action = OperationLogAction::applyLibrary;
    EXPECT_EQ(entry.actionTitle(), u"应用图库"_s);
}

TEST(EnumText, StyleAndSourceTexts)
{
    EXPECT_EQ(rawTextsOf<ThemeVisualStyle>(), (QStringList{u"glassMinimal"_s, u"blackMono"_s, u"colorRound"_s}));
    EXPECT_EQ(rawTextsOf<IconReplacementSource>(), (QStringList{u"custom"_s, u"theme"_s}));
    // "glassminimal" is a near miss that the shared lookup check does not try: it is lower case
    // throughout, while the raw text has a capital inside.
    for (const QString &text : {u"GlassMinimal"_s, u"glassminimal"_s, u"BLACKMONO"_s, QString()})
        EXPECT_FALSE(fromRawText<ThemeVisualStyle>(text)) << text.toStdString();
}

// Runs the shared check for the eight enums whose raw texts are listed above; a new enum needs its
// own line.
TEST(EnumText, RawTextLookupIsExactAndCaseSensitive)
{
    expectExactRawTextLookup<CompatibilityStatus>();
    expectExactRawTextLookup<SidebarSection>();
    expectExactRawTextLookup<IconLibrarySort>();
    expectExactRawTextLookup<ReapplyReason>();
    expectExactRawTextLookup<OperationLogAction>();
    expectExactRawTextLookup<OperationLogResult>();
    expectExactRawTextLookup<ThemeVisualStyle>();
    expectExactRawTextLookup<IconReplacementSource>();
}

TEST(EnumText, CasesHashByCase)
{
    const QList<SidebarSection> sections = allCases<SidebarSection>();
    const QSet<SidebarSection> set(sections.begin(), sections.end());
    // Two sections that compared equal would collapse into one entry and make the set smaller than
    // 5.
    EXPECT_EQ(set.size(), 5);
    // Equal values must hash alike under the same seed, or lookups in a QSet or QHash would miss
    // them.
    EXPECT_EQ(qHash(CompatibilityStatus::unknown, 7), qHash(CompatibilityStatus::unknown, 7));
    EXPECT_TRUE(set.contains(*fromRawText<SidebarSection>(u"library"_s)));
}

/*
 * Turns each compatibility status into its raw text, a short title and a longer explanation for
 * the user. The list of cases feeds fromRawText, which finds a status by comparing raw texts, so
 * list and raw texts have to stay in step.
 */
#include "model/CompatibilityStatus.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// A new status must be added here as well; left out, its raw text would find no case.
template <>
QList<CompatibilityStatus> allCases<CompatibilityStatus>()
{
    return {CompatibilityStatus::supported, CompatibilityStatus::needsPermission, CompatibilityStatus::systemProtected,
            CompatibilityStatus::mayNeedRefresh, CompatibilityStatus::unknown};
}

// No two cases may share a text, since the lookup returns the first match.
QString rawText(CompatibilityStatus status)
{
    switch (status) {
    case CompatibilityStatus::supported:
        return u"supported"_s;
    case CompatibilityStatus::needsPermission:
        return u"needsPermission"_s;
    case CompatibilityStatus::systemProtected:
        return u"systemProtected"_s;
    case CompatibilityStatus::mayNeedRefresh:
        return u"mayNeedRefresh"_s;
    case CompatibilityStatus::unknown:
        return u"unknown"_s;
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // about a case that was forgotten.
    return {};
}

QString title(CompatibilityStatus status)
{
    switch (status) {
    case CompatibilityStatus::supported:
        return u"可替换"_s;
    case CompatibilityStatus::needsPermission:
        return u"需权限"_s;
    case CompatibilityStatus::systemProtected:
        return u"系统保护"_s;
    case CompatibilityStatus::mayNeedRefresh:
        return u"可能需刷新"_s;
    case CompatibilityStatus::unknown:
        return u"未知"_s;
    }
    return {};
}

QString explanation(CompatibilityStatus status)
{
    switch (status) {
    case CompatibilityStatus::supported:
        return u"该应用位于可写目录，可以尝试替换图标。替换后 Dock 可能需要刷新缓存。"_s;
    case CompatibilityStatus::needsPermission:
        return u"该应用可能需要你授权访问或管理员权限后才能替换图标。"_s;
    case CompatibilityStatus::systemProtected:
        return u"该应用位于系统保护目录，macOS 不允许普通应用修改它的图标。"_s;
    case CompatibilityStatus::mayNeedRefresh:
        return u"图标可替换，但 Dock 或 Finder 可能仍显示缓存图标。"_s;
    case CompatibilityStatus::unknown:
        return u"尚未确认该应用的兼容性，建议先单独测试。"_s;
    }
    return {};
}

} // namespace sorvella

/*
 * Keeps the tally of a theme run in memory and turns it into the Chinese texts shown at its end.
 * Successes and failures both feed one list of changed positions, which decides, together with the
 * failures, whether a rollback is needed and how many applications its text reports.
 */
#include "state/ThemeRun.h"

using namespace Qt::StringLiterals;

namespace sorvella {

ThemeRun::ThemeRun(QMap<QString, IconReplacement> savedBefore)
    : m_savedBefore(std::move(savedBefore))
{
}

std::optional<IconReplacement> ThemeRun::savedRecord(const QString &bundleIdentifier) const
{
    return replacementFor(m_savedBefore, bundleIdentifier);
}

void ThemeRun::recordSuccess(qsizetype position)
{
    ++m_successCount;
    if (!m_changedPositions.contains(position))
        m_changedPositions.append(position);
}

void ThemeRun::recordFailure(const QString &appName, const QString &errorText, std::optional<qsizetype> iconSetAt)
{
    // The size of this list is the failure count, so every call adds one failure, even for an
    // application already listed.
    m_failureDetails.append(appName + u"："_s + errorText);
    if (iconSetAt && !m_changedPositions.contains(*iconSetAt))
        m_changedPositions.append(*iconSetAt);
}

QString ThemeRun::rollbackText() const
{
    // Counts every changed position, failed ones included: 3 successes and 1 failure after its
    // icon was set read as 4 rolled back, 1 original failure.
    if (m_rollbackFailureCount == 0)
        return u"主题应用失败，已回滚 "_s + QString::number(m_changedPositions.size()) + u" 个已修改应用；原失败数 "_s
               + QString::number(failureCount()) + u"。"_s;
    return u"主题应用部分失败，回滚时仍有 "_s + QString::number(m_rollbackFailureCount) + u" 个应用失败。"_s;
}

QString ThemeRun::successText(const QString &themeName, bool cachesRefreshed) const
{
    return u"已应用 "_s + themeName + u"：成功 "_s + QString::number(m_successCount) + u" 个，失败 "_s
           + QString::number(failureCount()) + u" 个。"_s
           + (cachesRefreshed ? u"Dock 和 Finder 已刷新。"_s : u"请到设置页手动刷新图标缓存。"_s);
}

QString ThemeRun::nothingAppliedText()
{
    return u"这套主题没有成功应用到任何应用。请检查权限或换一个应用单独测试。"_s;
}

} // namespace sorvella

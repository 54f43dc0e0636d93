/*
 * Shows the operation log as a heading with a subtitle and, below it, either the list box or the
 * empty box. Both boxes are made once and stay in the stack, and setEntries switches which one is
 * visible. The constructor goes through setEntries as well, so first and later contents take the
 * same path.
 */
#include "ui/reapply/RecentOperationsPanel.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SystemFont.h"
#include "ui/reapply/EmptyOperationLogView.h"
#include "ui/reapply/OperationLogListBox.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

RecentOperationsPanel::RecentOperationsPanel(const QList<OperationLogEntry> &entries, QWidget *parent)
    : QWidget(parent)
    , m_subtitle(new ElidedLabel(QString(), systemFont(12), DesignToken::muted(), 0))
    , m_empty(new EmptyOperationLogView)
    , m_list(new OperationLogListBox)
{
    setObjectName(u"recentOperations"_s);
    auto *title = new ElidedLabel(u"最近操作"_s, systemFont(14, QFont::Bold), {}, 0);
    title->setObjectName(u"recentOperationsTitle"_s);
    m_subtitle->setObjectName(u"recentOperationsSubtitle"_s);

    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(3);
    heading->addWidget(title);
    heading->addWidget(m_subtitle);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addLayout(heading);
    stack->addWidget(m_empty);
    stack->addWidget(m_list);

    setEntries(entries);
}

QString RecentOperationsPanel::subtitle(qsizetype entryCount)
{
    if (entryCount == 0)
        return u"还没有记录操作。"_s;
    // The number is capped just as the rows are, so the text matches what is listed: 5 entries
    // give 5, and 40 give 12.
    return u"记录最近 "_s + QString::number(qMin<qsizetype>(entryCount, maximumRowCount))
           + u" 条替换、主题、备份和缓存操作。"_s;
}

QString RecentOperationsPanel::shownSubtitle() const
{
    return m_subtitle->text();
}

void RecentOperationsPanel::setEntries(const QList<OperationLogEntry> &entries)
{
    m_subtitle->setText(subtitle(entries.size()));
    // mid keeps the front of the list, which holds the newest entries because the caller passes
    // them first; a list shorter than the limit comes back whole.
    m_list->setEntries(entries.mid(0, maximumRowCount));
    m_empty->setVisible(entries.isEmpty());
    m_list->setVisible(!entries.isEmpty());
}

} // namespace sorvella

/*
 * Stacks a warning box over a cleanup button that runs the caller's callback. The count appears
 * only in the box's title, so setOrphanCount rewrites the box in place and leaves the button and
 * its connection alone.
 */
#include "ui/reapply/OrphanNotice.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/StyledButton.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

OrphanNotice::OrphanNotice(int orphanCount, std::function<void()> onCleanup, QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QVBoxLayout(this);
    setObjectName(u"orphanNotice"_s);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto *cleanup = new StyledButton(SecondaryButtonStyle(), u"清理孤立配置"_s);
    cleanup->setObjectName(u"cleanupOrphansButton"_s);
    // With this as the context object, the connection ends when the notice is destroyed.
    connect(cleanup, &QPushButton::clicked, this, std::move(onCleanup));
    m_box = new InfoBox(u"exclamationmark.triangle"_s, title(orphanCount), message());
    m_box->setObjectName(u"orphanInfoBox"_s);
    m_orphanCount = orphanCount;
    stack->addWidget(m_box, 0, Qt::AlignLeft);
    stack->addWidget(cleanup, 0, Qt::AlignLeft);
}

QString OrphanNotice::title(int orphanCount)
{
    return u"有 "_s + QString::number(orphanCount) + u" 条配置找不到目标应用"_s;
}

QString OrphanNotice::message()
{
    return u"这些应用可能已被卸载或移动。配置会保留在本地备份中，不会自动删除。"_s;
}

void OrphanNotice::setOrphanCount(int count)
{
    // The title depends on nothing but the count, so going from 3 to 3 does nothing and from 3 to
    // 4 rewrites the box.
    if (count == m_orphanCount)
        return;
    m_orphanCount = count;
    m_box->setContent(u"exclamationmark.triangle"_s, title(count), message());
}

} // namespace sorvella

#include "ui/reapply/OrphanNotice.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/StyledButton.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

OrphanNotice::OrphanNotice(int orphanCount, std::function<void()> onCleanup, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QVBoxLayout(this))
{
    setObjectName(u"orphanNotice"_s);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(8);
    auto *cleanup = new StyledButton(SecondaryButtonStyle(), u"清理孤立配置"_s);
    cleanup->setObjectName(u"cleanupOrphansButton"_s);
    connect(cleanup, &QPushButton::clicked, this, std::move(onCleanup));
    m_stack->addWidget(cleanup, 0, Qt::AlignLeft);
    setOrphanCount(orphanCount);
}

QString OrphanNotice::title(int orphanCount)
{
    return u"有 "_s + QString::number(orphanCount) + u" 条配置找不到目标应用"_s;
}

void OrphanNotice::setOrphanCount(int count)
{
    if (count == m_orphanCount)
        return;
    m_orphanCount = count;
    // The box shows fixed texts; a new count gets a new box.
    delete m_box;
    m_box = new InfoBox(u"exclamationmark.triangle"_s, title(count),
                        u"这些应用可能已被卸载或移动。配置会保留在本地备份中，不会自动删除。"_s);
    m_box->setObjectName(u"orphanInfoBox"_s);
    m_stack->insertWidget(0, m_box, 0, Qt::AlignLeft);
}

} // namespace sorvella

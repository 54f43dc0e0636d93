/*
 * Shows the repair candidates as rows under a heading and a note. setCandidates passes the list on
 * with three callbacks: one gives the candidate's id as the key, one makes a row with a copy of
 * the stored reapply callback, and one updates a row that stays. A press in a row thus goes
 * straight to the callback the panel was given.
 */
#include "ui/reapply/ReapplyRepairPanel.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

ReapplyRepairPanel::ReapplyRepairPanel(ReapplyCandidateRow::Reapply onReapply, QWidget *parent)
    : QWidget(parent)
    , m_onReapply(std::move(onReapply))
    , m_rows(new QVBoxLayout)
{
    setObjectName(u"repairPanel"_s);
    m_rows.layout()->setContentsMargins(0, 0, 0, 0);
    m_rows.layout()->setSpacing(8);
    auto *heading = new ElidedLabel(u"检测到需要修复的配置"_s, systemFont(14, QFont::Bold), {}, 0);
    heading->setObjectName(u"repairHeading"_s);
    auto *note = new ElidedLabel(u"应用版本变化或本地缓存缺失时，会出现在这里。重新应用后将更新记录。"_s,
                                 systemFont(12), DesignToken::muted(), 0);
    note->setObjectName(u"repairNote"_s);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);
    stack->addWidget(heading);
    stack->addWidget(note);
    // The rows' layout was created without a parent; adding it here makes it part of this widget's
    // layout.
    stack->addLayout(m_rows.layout());
}

void ReapplyRepairPanel::setCandidates(const QList<ReapplyCandidate> &candidates)
{
    m_rows.show(
        candidates, [](const ReapplyCandidate &candidate) { return candidate.id; },
        [this](const ReapplyCandidate &candidate) { return new ReapplyCandidateRow(candidate, m_onReapply, this); },
        [](ReapplyCandidateRow *row, const ReapplyCandidate &candidate) {
            row->setCandidate(candidate);
            // A kept row can take on any candidate, so it is never refused, and its button and
            // connection survive the update.
            return true;
        });
}

void ReapplyRepairPanel::paintEvent(QPaintEvent *)
{
    QColor fill = DesignToken::panel();
    // The panel's fill is made translucent, while the rows paint the unchanged panel colour and so
    // stand out from it.
    fill.setAlphaF(0.55f);
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), 12, fill, std::nullopt);
}

} // namespace sorvella

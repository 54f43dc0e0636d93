#pragma once

#include "model/ReapplyCandidate.h"
#include "ui/kit/KeyedWidgetList.h"
#include "ui/reapply/ReapplyCandidateRow.h"

#include <QList>
#include <QWidget>

namespace sorvella {

// The applications whose saved icon should be applied again, one row each
// in the given order, under a heading and a note. Rows are kept by the
// candidate's id, so an update moves, changes or drops only what differs.
class ReapplyRepairPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ReapplyRepairPanel(ReapplyCandidateRow::Reapply onReapply, QWidget *parent = nullptr);

    void setCandidates(const QList<ReapplyCandidate> &candidates);
    QList<ReapplyCandidateRow *> rows() const { return m_rows.widgets(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReapplyCandidateRow::Reapply m_onReapply;
    KeyedWidgetList<QString, ReapplyCandidateRow> m_rows;
};

} // namespace sorvella

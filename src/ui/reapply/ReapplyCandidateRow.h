#pragma once

#include "model/ReapplyCandidate.h"

#include <QWidget>

#include <functional>

namespace sorvella {

class ElidedLabel;
class RoundedIconView;

// One application of the repair panel: its icon, name and reason, and the
// button that applies its saved icon again.
class ReapplyCandidateRow : public QWidget
{
    Q_OBJECT

public:
    using Reapply = std::function<void(const AppIconRecord &)>;

    ReapplyCandidateRow(const ReapplyCandidate &candidate, Reapply onReapply, QWidget *parent = nullptr);

    const ReapplyCandidate &candidate() const { return m_candidate; }
    void setCandidate(const ReapplyCandidate &candidate);

    // A missing icon file is the one reason that needs the user's eye.
    static QColor reasonColor(ReapplyReason reason);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReapplyCandidate m_candidate;
    RoundedIconView *m_icon;
    ElidedLabel *m_name;
    ElidedLabel *m_reason;
};

} // namespace sorvella

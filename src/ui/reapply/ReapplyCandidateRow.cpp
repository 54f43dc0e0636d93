/*
 * Shows one repair candidate with its icon, name, reason and a reapply button. The row keeps its
 * own copy of the candidate: the constructor and setCandidate both fill the widgets from the
 * candidate they are given, and a press passes on the copy held at that moment. A row can
 * therefore be given new data without being rebuilt or reconnected.
 */
#include "ui/reapply/ReapplyCandidateRow.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/RoundedIconView.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

ReapplyCandidateRow::ReapplyCandidateRow(const ReapplyCandidate &candidate, Reapply onReapply, QWidget *parent)
    : QWidget(parent)
    , m_candidate(candidate)
    , m_icon(new RoundedIconView(QSize(30, 30), 7))
    , m_name(new ElidedLabel(candidate.app.name, systemFont(13, QFont::Medium)))
    , m_reason(new ElidedLabel(title(candidate.reason), systemFont(11), reasonColor(candidate.reason)))
{
    setObjectName(u"reapplyCandidateRow"_s);
    m_icon->setIcon(candidate.app.icon);
    m_name->setObjectName(u"candidateName"_s);
    m_reason->setObjectName(u"candidateReason"_s);
    auto *button = new StyledButton(SecondaryButtonStyle(), u"重新应用"_s);
    button->setObjectName(u"reapplyCandidateButton"_s);
    // The row's record as it is when pressed, not as it was when the row was made.
    connect(button, &QPushButton::clicked, this, [this, onReapply = std::move(onReapply)] {
        // The callback gets a reference into this row, so the row must outlive the call and should
        // not be given another candidate during it. ReapplyView starts its refresh from a timer
        // rather than directly from the change signal.
        onReapply(m_candidate.app);
    });

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_reason);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(10);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(button, 0, Qt::AlignVCenter);
}

// Replaces everything the row shows, and the stored copy too, so that the next press sends the
// record now on display.
void ReapplyCandidateRow::setCandidate(const ReapplyCandidate &candidate)
{
    m_candidate = candidate;
    m_icon->setIcon(candidate.app.icon);
    m_name->setText(candidate.app.name);
    m_reason->setText(title(candidate.reason));
    // The colour follows the reason and has to change with the text: a row going from a missing
    // icon file to another reason would otherwise stay orange.
    m_reason->setColour(reasonColor(candidate.reason));
}

QColor ReapplyCandidateRow::reasonColor(ReapplyReason reason)
{
    return reason == ReapplyReason::iconFileMissing ? StandardColor::orange() : DesignToken::muted();
}

void ReapplyCandidateRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), 10, DesignToken::panel(), std::nullopt);
}

} // namespace sorvella

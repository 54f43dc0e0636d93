/*
 * Builds one card per entry in a horizontal layout and keeps the cards in that order, so later
 * counts are matched to them by position. The values stay empty until setCounts is called.
 */
#include "ui/kit/MetricRow.h"

#include "ui/kit/MetricCard.h"

#include <QHBoxLayout>

namespace sorvella {

MetricRow::MetricRow(const QList<Card> &cards, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (const Card &entry : cards) {
        auto *card = new MetricCard(QString(), entry.label);
        card->setObjectName(entry.objectName);
        row->addWidget(card);
        m_cards.append(card);
    }
}

void MetricRow::setCounts(const QList<int> &counts)
{
    // Stops at the shorter list: with 4 cards and 3 counts, the last card keeps its old value.
    for (qsizetype i = 0; i < qMin(counts.size(), m_cards.size()); ++i)
        m_cards.at(i)->setValue(QString::number(counts.at(i)));
}

} // namespace sorvella

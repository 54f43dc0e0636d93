#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace sorvella {

class MetricCard;

// A row of metric cards 12 apart, sharing the row's width equally.
class MetricRow : public QWidget
{
    Q_OBJECT

public:
    struct Card
    {
        QString label;
        QString objectName;
    };

    explicit MetricRow(const QList<Card> &cards, QWidget *parent = nullptr);

    QList<MetricCard *> cards() const { return m_cards; }
    // Counts as plain decimal integers, in the order of the cards.
    void setCounts(const QList<int> &counts);

private:
    QList<MetricCard *> m_cards;
};

} // namespace sorvella

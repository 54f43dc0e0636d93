/*
 * Passes MetricCard a fixed set of measures and adds no other behaviour.
 */
#include "ui/kit/CompactMetricCard.h"

namespace sorvella {

CompactMetricCard::CompactMetricCard(const QString &value, const QString &label, QWidget *parent)
    : MetricCard(Measures{4, 18, 11, QFont::DemiBold, 1, 10}, value, label, parent)
{
}

} // namespace sorvella

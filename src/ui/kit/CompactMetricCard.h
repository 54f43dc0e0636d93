#pragma once

#include "ui/kit/MetricCard.h"

namespace sorvella {

// The metric card with smaller measures; its caption is cut to one line.
class CompactMetricCard : public MetricCard
{
    Q_OBJECT

public:
    CompactMetricCard(const QString &value, const QString &label, QWidget *parent = nullptr);
};

} // namespace sorvella

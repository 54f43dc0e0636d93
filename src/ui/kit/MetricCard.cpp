/*
 * Stacks a value over a caption and paints the card's panel behind them. The public constructor
 * hands default measures to the protected one, which does all the building, so a subclass can pass
 * its own sizes and keep the same structure. The texts are stored in the two labels, which the
 * accessors read and write.
 */
#include "ui/kit/MetricCard.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

// In field order: spacing 6, value size 24, label size 12 in normal weight, no limit on label
// lines, padding 14.
MetricCard::MetricCard(const QString &value, const QString &label, QWidget *parent)
    : MetricCard(Measures{6, 24, 12, QFont::Normal, 0, 14}, value, label, parent)
{
}

MetricCard::MetricCard(const Measures &measures, const QString &value, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_value(new ElidedLabel(value, systemFont(measures.valueSize, QFont::Bold), {}, 0))
    , m_label(new ElidedLabel(label, systemFont(measures.labelSize, measures.labelWeight), DesignToken::muted(),
                              measures.labelLineLimit))
{
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_label->setObjectName(QStringLiteral("metricLabel"));

    // The labels were created without a parent. Adding them to a layout installed on this card
    // makes the card their owner.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(measures.padding, measures.padding, measures.padding, measures.padding);
    column->setSpacing(measures.spacing);
    column->addWidget(m_value);
    column->addWidget(m_label);

    // Equal stretch makes cards in one row equally wide, whatever their texts.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString MetricCard::value() const
{
    return m_value->text();
}

void MetricCard::setValue(const QString &value)
{
    m_value->setText(value);
}

QString MetricCard::label() const
{
    return m_label->text();
}

void MetricCard::setLabel(const QString &label)
{
    m_label->setText(label);
}

void MetricCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella

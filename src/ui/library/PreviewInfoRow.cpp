/*
 * Stacks a caption label over a value label and reads both texts back from those labels, so no
 * second copy is kept.
 */
#include "ui/library/PreviewInfoRow.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SystemFont.h"

#include <QVBoxLayout>

namespace sorvella {

PreviewInfoRow::PreviewInfoRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(new ElidedLabel(label, systemFont(11, QFont::Bold), DesignToken::muted(), 0))
    , m_value(new ElidedLabel(value, systemFont(12), DesignToken::text(), 2))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The labels start without a parent; adding them to this widget's layout makes the row their
    // owner.
    column->addWidget(m_label);
    column->addWidget(m_value);
}

QString PreviewInfoRow::label() const
{
    return m_label->text();
}

QString PreviewInfoRow::value() const
{
    return m_value->text();
}

} // namespace sorvella

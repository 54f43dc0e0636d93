#include "ui/reapply/OperationResultCapsule.h"

#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"
#include "ui/reapply/OperationResultStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace sorvella {

OperationResultCapsule::OperationResultCapsule(OperationLogResult result, QWidget *parent)
    : QWidget(parent)
    , m_result(result)
{
    setFont(systemFont(11, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(title(result));
}

QSize OperationResultCapsule::sizeHint() const
{
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(title(m_result));
    return {qCeil(textWidth) + 2 * horizontalPadding, capsuleHeight};
}

QSize OperationResultCapsule::minimumSizeHint() const
{
    return sizeHint();
}

void OperationResultCapsule::paintEvent(QPaintEvent *)
{
    const OperationResultStyle style = OperationResultStyle::of(m_result);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.background);
    painter.drawPath(Shapes::capsule(QRectF(rect())));
    painter.setPen(style.colour);
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, title(m_result));
}

} // namespace sorvella

/*
 * Shows a short text centred on a capsule whose height stays the same whatever the layout gives.
 * setContent() replaces text and colours together and does nothing when none of them changed.
 */
#include "ui/kit/TextCapsule.h"

#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace sorvella {

TextCapsule::TextCapsule(const QFont &font, int capsuleHeight, int horizontalPadding, QWidget *parent)
    : QWidget(parent)
    , m_capsuleHeight(capsuleHeight)
    , m_horizontalPadding(horizontalPadding)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TextCapsule::setContent(const QString &text, const QColor &textColor, const QColor &fillColor)
{
    if (text == m_text && textColor == m_textColor && fillColor == m_fillColor)
        return;
    m_textColor = textColor;
    m_fillColor = fillColor;
    // Only the text affects the width, so a change of colours is repainted without a new layout.
    if (text != m_text) {
        m_text = text;
        setAccessibleName(text);
        updateGeometry();
    }
    update();
}

QSize TextCapsule::sizeHint() const
{
    // A text of 30.2 with padding 8 asks for 31 + 16 = 47.
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(m_text)) + 2 * m_horizontalPadding, m_capsuleHeight};
}

void TextCapsule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in whatever height a layout gives it.
    const QRectF area(0, (height() - m_capsuleHeight) / 2.0, width(), m_capsuleHeight);
    painter.fillPath(Shapes::capsule(area), m_fillColor);
    painter.setPen(m_textColor);
    painter.setFont(font());
    painter.drawText(area, Qt::AlignCenter, m_text);
}

} // namespace sorvella

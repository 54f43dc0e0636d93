/*
 * Shows one symbol in a widget that asks for a fixed size. The stored name, size and colour are
 * handed to Symbol::paint() at each paint, so a setter needs only to store and repaint.
 */
#include "ui/kit/SymbolLabel.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/Symbol.h"

#include <QPainter>
#include <QtMath>

namespace sorvella {

SymbolLabel::SymbolLabel(const QString &symbolName, qreal size, const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_symbolName(symbolName)
    , m_size(size)
    , m_colour(colour)
{
    markDecorative(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolLabel::setSymbolName(const QString &name)
{
    // The hint depends on the size alone, so a new name needs no new layout.
    m_symbolName = name;
    update();
}

void SymbolLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize SymbolLabel::sizeHint() const
{
    // Rounded up to whole pixels: 12.5 takes 13.
    const int side = qCeil(m_size);
    return {side, side};
}

QSize SymbolLabel::minimumSizeHint() const
{
    return sizeHint();
}

void SymbolLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The active group on purpose: a disabled container keeps its look.
    const QColor colour = m_colour.isValid() ? m_colour : palette().color(QPalette::Active, QPalette::WindowText);
    Symbol::paint(painter, QRectF(rect()), m_symbolName, m_size, colour);
}

} // namespace sorvella

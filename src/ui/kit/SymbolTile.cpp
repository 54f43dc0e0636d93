/*
 * Paints a symbol over a filled panel in a square of fixed size. The constructor stores the
 * values, and the paint event draws the panel first so that the symbol ends on top.
 */
#include "ui/kit/SymbolTile.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbol.h"

#include <QPainter>

namespace sorvella {

SymbolTile::SymbolTile(const QString &symbolName, qreal symbolSize, int side, const QColor &colour,
                       const QColor &fill, qreal cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_symbolName(symbolName)
    , m_symbolSize(symbolSize)
    , m_cornerRadius(cornerRadius)
    , m_colour(colour)
    , m_fill(fill)
{
    setFixedSize(side, side);
    markDecorative(this);
}

void SymbolTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No border colour is passed, only a fill.
    Shapes::paintPanel(painter, QRectF(rect()), m_cornerRadius, m_fill, std::nullopt);
    Symbol::paint(painter, QRectF(rect()), m_symbolName, m_symbolSize, m_colour);
}

} // namespace sorvella

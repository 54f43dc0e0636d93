/*
 * Paints a block of small rounded colour cells on a tinted backing, with the colours picked from a
 * fixed palette by a seed string. The static paint does the drawing, taking each cell's place from
 * cellRect and its colour from color, so it can also run on another painter without a widget. The
 * widget itself holds only its seed, and its paintEvent passes that and its full rectangle to
 * paint.
 */
#include "ui/kit/ThemeSwatches.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StandardColor.h"

#include <QPainter>

#include <array>

namespace sorvella {

namespace {

constexpr qreal padding = 10.0;
constexpr qreal gap = 6.0;
constexpr qreal cellRadius = 7.0;

QColor srgb(float red, float green, float blue)
{
    return QColor::fromRgbF(red, green, blue, 1.0f);
}

// A seed that matches neither name gets the last palette, so an unknown or empty seed still has
// four colours.
std::array<QColor, 4> seedPalette(const QString &seed)
{
    if (seed == u"black-mono")
        return {StandardColor::black(), StandardColor::gray(), srgb(0.15f, 0.15f, 0.15f), srgb(0.82f, 0.82f, 0.82f)};
    if (seed == u"color-round")
        return {DesignToken::primary(), StandardColor::orange(), StandardColor::blue(), StandardColor::purple()};
    return {DesignToken::primary(), srgb(0.33f, 0.86f, 0.82f), StandardColor::white(), srgb(0.70f, 0.91f, 0.88f)};
}

} // namespace

ThemeSwatches::ThemeSwatches(const QString &seed, QWidget *parent)
    : QWidget(parent)
    , m_seed(seed)
{
    markDecorative(this);
}

QColor ThemeSwatches::color(const QString &seed, int row, int column)
{
    // The second modulo brings negative positions back into 0 to 3: -1 gives -1, then 3. With four
    // columns, row 1 column 2 is position 6 and gives index 2, the same as in row 0, so both rows
    // repeat one sequence.
    const int index = ((row * columns + column) % 4 + 4) % 4;
    return seedPalette(seed)[size_t(index)];
}

QRectF ThemeSwatches::cellRect(const QRectF &rect, int row, int column)
{
    const QRectF inner = rect.adjusted(padding, padding, -padding, -padding);
    // In a 64 by 64 rectangle the inner side is 44, so a cell is (44 - 18) / 4 = 6.5 wide and (44
    // - 6) / 2 = 19 high. The clamp keeps a rectangle smaller than its padding and gaps from
    // giving negative sizes.
    const qreal width = qMax(0.0, (inner.width() - gap * (columns - 1)) / columns);
    const qreal height = qMax(0.0, (inner.height() - gap * (rows - 1)) / rows);
    return {inner.left() + column * (width + gap), inner.top() + row * (height + gap), width, height};
}

void ThemeSwatches::paint(QPainter &painter, const QRectF &rect, const QString &seed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor backing = DesignToken::primaryWeak();
    backing.setAlphaF(0.7f);
    painter.fillPath(Shapes::roundedRect(rect, DesignToken::radius()), backing);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.fillPath(Shapes::roundedRect(cellRect(rect, row, column), cellRadius), color(seed, row, column));
    }
    painter.restore();
}

QSize ThemeSwatches::sizeHint() const
{
    return {64, 64};
}

QSize ThemeSwatches::minimumSizeHint() const
{
    // Padding and gaps alone, 38 by 26, at which the cells have shrunk to nothing.
    return {int(2 * padding + gap * (columns - 1)), int(2 * padding + gap * (rows - 1))};
}

void ThemeSwatches::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_seed);
}

} // namespace sorvella

#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace sorvella {

// Interface glyphs by symbol name ("gearshape", "arrow.clockwise", ...), drawn
// from the Material Icons font built into the program. A symbol fills a square
// em box of the given size in points; weights are not available in that font,
// so every symbol is drawn at its one weight. For the GUI thread only.
class Symbol final
{
public:
    Symbol() = delete;

    // Every symbol name that has a glyph assigned, sorted.
    static QStringList names();
    static std::optional<char16_t> codepoint(const QString &name);
    // True when the name is mapped and the built-in font holds that glyph.
    static bool hasGlyph(const QString &name);

    // Outline of the symbol in a size x size box at the origin; empty for an unknown name.
    static QPainterPath path(const QString &name, qreal size);
    // Draws the symbol's box aligned in rect (centred by default).
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, qreal size,
                      const QColor &colour, Qt::Alignment alignment = Qt::AlignCenter);
    static QPixmap pixmap(const QString &name, qreal size, const QColor &colour, qreal devicePixelRatio = 1.0);
    // For menu entries and other places that take an icon: 1x and 2x bitmaps.
    static QIcon icon(const QString &name, qreal size, const QColor &colour);

    static QString fontResourcePath();
};

} // namespace sorvella

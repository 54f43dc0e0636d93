/*
 * Turns a symbol name into a vector drawing. codepoint() finds the name in a fixed table,
 * glyphIndex() looks the character up in the built-in font, referencePath() keeps its outline at
 * one reference size, and path() scales that outline to the size asked for. paint() fills the
 * result, while pixmap() and icon() go through paint() to make bitmaps. The font and the outline
 * cache are function statics filled on first use, and the cache has no lock.
 */
#include "ui/kit/Symbol.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <QtMath>
#include <QtDebug>

#include <algorithm>
#include <array>

namespace sorvella {

namespace {

// One table row. Both the lookup and names() read the name up to its terminating zero, so it must
// be null-terminated UTF-16.
struct SymbolGlyph
{
    const char16_t *name;
    char16_t codepoint; // Material Icons name in the comment
};

// Chosen by shape: the outline variants where the symbol is an outline.
constexpr std::array symbolGlyphs{
    SymbolGlyph{u"app.dashed", 0xe162},                 // select_all
    SymbolGlyph{u"archivebox", 0xe149},                 // archive
    SymbolGlyph{u"arrow.clockwise", 0xe5d5},            // refresh
    SymbolGlyph{u"arrow.clockwise.circle", 0xe2e7},     // change_circle
    SymbolGlyph{u"arrow.right", 0xe5c8},                // arrow_forward
    SymbolGlyph{u"arrow.up.forward", 0xf1e1},           // north_east
    SymbolGlyph{u"checkmark", 0xe5ca},                  // check
    SymbolGlyph{u"checkmark.circle", 0xe92d},           // check_circle_outline
    SymbolGlyph{u"clock.arrow.circlepath", 0xe889},     // history
    SymbolGlyph{u"ellipsis", 0xe5d3},                   // more_horiz
    SymbolGlyph{u"exclamationmark", 0xe645},            // priority_high
    SymbolGlyph{u"exclamationmark.triangle", 0xf083},   // warning_amber
    SymbolGlyph{u"eye", 0xe8f4},                        // visibility
    SymbolGlyph{u"folder", 0xe2c7},                     // folder
    SymbolGlyph{u"gearshape", 0xe8b8},                  // settings
    SymbolGlyph{u"info.circle", 0xe88f},                // info_outline
    SymbolGlyph{u"key", 0xe73c},                        // key
    SymbolGlyph{u"lock", 0xe899},                       // lock_outline
    SymbolGlyph{u"lock.fill", 0xe897},                  // lock
    SymbolGlyph{u"macwindow", 0xe069},                  // web_asset
    SymbolGlyph{u"magnifyingglass", 0xe8b6},            // search
    SymbolGlyph{u"pencil", 0xe3c9},                     // edit
    SymbolGlyph{u"plus", 0xe145},                       // add
    SymbolGlyph{u"plus.square.on.square", 0xe39d},      // add_to_photos
    SymbolGlyph{u"rectangle.stack", 0xe3e0},            // filter_none
    SymbolGlyph{u"rectangle.stack.badge.plus", 0xe02e}, // library_add
    SymbolGlyph{u"scope", 0xe1b3},                      // gps_fixed
    SymbolGlyph{u"shippingbox", 0xe1a1},                // inventory_2
    SymbolGlyph{u"square.and.arrow.up", 0xe6b8},        // ios_share
    SymbolGlyph{u"square.grid.2x2", 0xe9b0},            // grid_view
    SymbolGlyph{u"trash", 0xe92e},                      // delete_outline
    SymbolGlyph{u"xmark", 0xe5cd},                      // close
    SymbolGlyph{u"xmark.circle.fill", 0xe5c9},          // cancel
};

// Outlines are taken once at this size and scaled, so every size is drawn
// from the same unhinted vectors.
constexpr qreal referenceSize = 24.0;

// The result is kept whatever it was: if the resource can't be opened, the warning appears once
// and the invalid font stays for the rest of the run, so symbols draw nothing.
const QRawFont &symbolFont()
{
    static const QRawFont font = [] {
        QFile file(Symbol::fontResourcePath());
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Symbol font resource is missing: %s", qUtf8Printable(file.fileName()));
            return QRawFont();
        }
        return QRawFont(file.readAll(), referenceSize, QFont::PreferNoHinting);
    }();
    return font;
}

// Index 0 is the font's missing-glyph shape, so it doubles as the answer for no glyph, and callers
// must not draw it.
quint32 glyphIndex(char16_t codepoint)
{
    const QRawFont &font = symbolFont();
    if (!font.isValid() || !font.supportsCharacter(QChar(codepoint)))
        return 0;
    return font.glyphIndexesForString(QString(QChar(codepoint))).value(0);
}

// The em box runs from the baseline up by one em; move it to (0, 0)-(24, 24).
QPainterPath referencePath(char16_t codepoint)
{
    // Empty outlines are stored too, so a missing glyph is looked up only once. Returned paths are
    // copies, which stay valid when the hash grows.
    static QHash<char16_t, QPainterPath> cache;
    const auto found = cache.constFind(codepoint);
    if (found != cache.constEnd())
        return *found;
    QPainterPath path;
    if (const quint32 index = glyphIndex(codepoint); index != 0) {
        path = symbolFont().pathForGlyph(index);
        // Above the baseline y is negative, so adding the ascent moves the outline down: with an
        // ascent of 24, a point at -24 lands on 0.
        path.translate(0.0, symbolFont().ascent());
    }
    cache.insert(codepoint, path);
    return path;
}

} // namespace

QString Symbol::fontResourcePath()
{
    return QStringLiteral(":/sorvella/fonts/MaterialIcons-Regular.ttf");
}

QStringList Symbol::names()
{
    QStringList result;
    for (const SymbolGlyph &glyph : symbolGlyphs)
        result.append(QString::fromUtf16(glyph.name));
    result.sort();
    return result;
}

std::optional<char16_t> Symbol::codepoint(const QString &name)
{
    const auto found = std::find_if(symbolGlyphs.begin(), symbolGlyphs.end(), [&name](const SymbolGlyph &glyph) {
        return name == QStringView(glyph.name);
    });
    if (found == symbolGlyphs.end())
        return std::nullopt;
    return found->codepoint;
}

bool Symbol::hasGlyph(const QString &name)
{
    const std::optional<char16_t> point = codepoint(name);
    // The order matters: the code point may be read only once the name is known to be mapped. A
    // glyph with an empty outline counts as missing.
    return point && glyphIndex(*point) != 0 && !referencePath(*point).isEmpty();
}

QPainterPath Symbol::path(const QString &name, qreal size)
{
    const std::optional<char16_t> point = codepoint(name);
    if (!point)
        return {};
    QTransform scale;
    // A size of 12 gives a factor of 0.5, so the 24 unit box becomes 12 x 12.
    scale.scale(size / referenceSize, size / referenceSize);
    return scale.map(referencePath(*point));
}

void Symbol::paint(QPainter &painter, const QRectF &rect, const QString &name, qreal size, const QColor &colour,
                   Qt::Alignment alignment)
{
    // Centre is the starting value for each axis, and left or top wins if the opposite flag is set
    // too. In a rect 40 wide a symbol of 16 starts 12 from the left; a symbol larger than rect
    // gets a negative offset and overhangs evenly.
    qreal x = rect.left() + (rect.width() - size) / 2.0;
    if (alignment & Qt::AlignLeft)
        x = rect.left();
    else if (alignment & Qt::AlignRight)
        x = rect.right() - size;
    qreal y = rect.top() + (rect.height() - size) / 2.0;
    if (alignment & Qt::AlignTop)
        y = rect.top();
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - size;

    // Keeps the translation from moving whatever the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(x, y);
    painter.fillPath(path(name, size), colour);
    painter.restore();
}

QPixmap Symbol::pixmap(const QString &name, qreal size, const QColor &colour, qreal devicePixelRatio)
{
    // Rounded up so that no edge is cut: 13 at ratio 1.5 is 19.5, so 20 pixels, and the symbol is
    // then centred in 20 / 1.5 = 13.33 logical units.
    const int side = qCeil(size * devicePixelRatio);
    QPixmap result(side, side);
    result.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined until filled.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(painter, QRectF(0.0, 0.0, side / devicePixelRatio, side / devicePixelRatio), name, size, colour);
    return result;
}

QIcon Symbol::icon(const QString &name, qreal size, const QColor &colour)
{
    QIcon result;
    result.addPixmap(pixmap(name, size, colour, 1.0));
    result.addPixmap(pixmap(name, size, colour, 2.0));
    return result;
}

} // namespace sorvella

#include "services/ThemeIconRenderer.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/LayerPainting.h"
#include "platform/PngEncoding.h"
#include "services/ThemeIconRendererError.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <cstring>
#include <functional>

namespace sorvella {

using namespace Qt::StringLiterals;

namespace {

// The documents place shapes with y growing upwards from the bottom edge;
// Qt's y grows downwards from the top edge.
QRectF canvasRect(qreal c, qreal x, qreal y, qreal width, qreal height)
{
    // With c = 1000, y = 0.547 and height = 0.234 the top edge lies at 1000 - 781 = 219, in the
    // upper half of the canvas.
    return QRectF(x * c, c - (y + height) * c, width * c, height * c);
}

// Splits text into what a reader sees as single characters, so an emoji or a letter with combining
// accents is not cut in half. Empty text gives an empty list.
QStringList graphemeClusters(const QString &text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            clusters.append(text.mid(start, end - start));
        start = end;
    }
    return clusters;
}

bool isSeparator(const QString &cluster)
{
    return cluster == u" "_s || cluster == u"-"_s || cluster == u"_"_s || cluster == u"."_s;
}

// The glass elements are translucent: drawn straight onto the canvas, Qt
// would hand their fills to its global pool and wait (see paintThroughLayer).
void paintTranslucent(QImage &image, qreal scale, const QRectF &bounds, const std::function<void(QPainter &)> &paint)
{
    const QRect area = QTransform::fromScale(scale, scale).mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    paintThroughLayer(image, area, [&](QPainter &layer) {
        layer.scale(scale, scale);
        paint(layer);
    });
}

QImage newCanvas(qreal canvasSize)
{
    // A size such as 0.3 rounds to 0, and a QImage without pixels is null and cannot be painted
    // on.
    const int pixels = qMax(1, qRound(canvasSize));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, and the corners outside the badge are not painted
    // later.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

IconImage ThemeIconRenderer::renderIcon(const AppIconRecord &app, const IconTheme &theme, qreal canvasSize) const
{
    const qreal c = canvasSize > 0 ? canvasSize : 1;
    QImage image = newCanvas(c);
    const qreal scale = image.width() / c;

    QPainterPath badge;
    badge.addRoundedRect(canvasRect(c, 0.08, 0.08, 0.84, 0.84), 0.205 * c, 0.205 * c);
    QPainter painter;
    const auto paintOnCanvas = [&] {
        painter.begin(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
    };
    paintOnCanvas();
    painter.fillPath(badge, backgroundColor(theme, app));
    painter.end();

    if (theme.style == ThemeVisualStyle::glassMinimal) {
        QPainterPath highlight;
        highlight.addRoundedRect(canvasRect(c, 0.166, 0.547, 0.668, 0.234), 0.117 * c, 0.117 * c);
        paintTranslucent(image, scale, highlight.controlPointRect(),
                         [&](QPainter &layer) { layer.fillPath(highlight, QColor::fromRgbF(1, 1, 1, 0.3f)); });
        const QPen rim(QColor::fromRgbF(1, 1, 1, 0.18f), 0.018 * c);
        const qreal reach = rim.widthF();
        const auto strokeRim = [&](QPainter &on) { on.strokePath(badge, rim); };
        // A rim of a pixel or less Qt strokes as a hairline, which a layer
        // would not reproduce; so small a canvas is drawn straight onto.
        if (reach * scale > 1) {
            paintTranslucent(image, scale, badge.controlPointRect().adjusted(-reach, -reach, reach, reach), strokeRim);
        } else {
            paintOnCanvas();
            strokeRim(painter);
            painter.end();
        }
    }

    paintOnCanvas();
    const QString text = initials(app.name);
    if (!text.isEmpty()) {
        const qreal fontSize = (graphemeClusters(text).size() < 2 ? 0.352 : 0.293) * c;
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(qMax(1, qRound(fontSize)));
        font.setWeight(QFont::Bold);
        const QRectF box = canvasRect(c, 0.127, 0.322, 0.746, 0.352);
        // Centre the ink, not the font's line box: the line box of a large bold
        // (or CJK fallback) font is taller than the box, and centring it would
        // cut accents and the feet of Chinese characters at the box's edges.
        QPainterPath ink;
        ink.addText(QPointF(0, 0), font, text);
        const qreal baselineX = box.center().x() - QFontMetricsF(font).horizontalAdvance(text) / 2;
        const qreal baselineY = box.center().y() - ink.boundingRect().center().y();
        painter.setClipRect(box);
        painter.setFont(font);
        painter.setPen(foregroundColor(theme));
        painter.drawText(QPointF(baselineX, baselineY), text);
    }
    painter.end();

    return IconImage(QSizeF(c / 2, c / 2), {image});
}

void ThemeIconRenderer::writePNG(const IconImage &image, const QString &path) const
{
    const std::optional<QByteArray> data = encodePng(image.largestBitmap());
    if (!data)
        throw ThemeIconRendererError(ThemeIconRendererError::Code::cannotEncode);

    // The atomic writer would create a missing folder; here that is the caller's job.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw FileError(u"无法写入文件 %1：%2"_s.arg(path, QString::fromLocal8Bit(std::strerror(ENOENT))));
    writeFileAtomically(path, *data);
}

QColor ThemeIconRenderer::backgroundColor(const IconTheme &theme, const AppIconRecord &app)
{
    switch (theme.style) {
    case ThemeVisualStyle::glassMinimal:
        return QColor::fromRgbF(0.05f, 0.58f, 0.53f, 1);
    case ThemeVisualStyle::blackMono:
        return QColor::fromRgbF(0.08f, 0.08f, 0.08f, 1);
    case ThemeVisualStyle::colorRound:
        break;
    }
    // The system colours orange, blue, purple, pink and green of the light appearance.
    static const QColor palette[] = {
        QColor(255, 149, 0), QColor(0, 122, 255), QColor(175, 82, 222), QColor(255, 45, 85), QColor(52, 199, 89),
    };
    // The identifier picks the colour, not the name, so a renamed application keeps it. Reordering
    // or extending the palette changes the colours of existing applications.
    return palette[stableHash(app.bundleIdentifier) % std::size(palette)];
}

QColor ThemeIconRenderer::foregroundColor(const IconTheme &)
{
    return QColor(Qt::white);
}

// Takes the first character of each of the first two pieces between separators: "Visual Studio
// Code" gives "VS". A name of one piece gives its first two characters, so "Safari" gives "SA". An
// empty name gives empty text, and the icon then stays a plain badge.
QString ThemeIconRenderer::initials(const QString &name)
{
    const QStringList clusters = graphemeClusters(name);
    QStringList pieceStarts;
    bool inPiece = false;
    for (const QString &cluster : clusters) {
        if (isSeparator(cluster)) {
            inPiece = false;
        } else if (!inPiece) {
            pieceStarts.append(cluster);
            inPiece = true;
        }
    }
    if (pieceStarts.size() < 2)
        return clusters.mid(0, 2).join(QString()).toUpper();
    return pieceStarts[0].toUpper() + pieceStarts[1].toUpper();
}

quint64 ThemeIconRenderer::stableHash(const QString &text)
{
    // FNV-1a over the UTF-8 bytes: unlike qHash it is not seeded per process.
    quint64 hash = 14695981039346656037ULL;
    const QByteArray bytes = text.toUtf8();
    for (const char byte : bytes) {
        // Going through quint8 keeps bytes above 0x7F from being sign-extended into the upper bits
        // where char is signed. The multiplication below wraps modulo 2^64, as the hash intends.
        hash ^= quint64(quint8(byte));
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace sorvella

// Draws the default icon library: rounded squares in distinct colours, each
// with one white shape, written as 512-pixel PNG files with "manifest.json".

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Paints each icon of a fixed list into an image, saves it as a PNG, and finally writes a JSON
// list of names and files. main walks the list; drawIcon paints the coloured badge, sets up a
// 100-unit coordinate box with a white brush and no pen, and calls the design's own shape
// function. Those functions therefore work in box units and rely on the painter state they are
// given. The first failed save ends the run before the manifest is written.
constexpr int canvasPixels = 512;

struct IconDesign
{
    QString name;
    QString file;
    QColor top;
    QColor bottom;
    // Draws in a 100 x 100 box that is mapped onto the badge.
    std::function<void(QPainter &)> drawShape;
};

// Alternates outer and inner radius over twice as many corners as there are points. The angle
// starts at -90 degrees, which is straight up because y grows downwards, and advances by 180 /
// points: five points give ten corners 36 degrees apart.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void drawStar(QPainter &painter)
{
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The centre lies at y 53 because a five-pointed star reaches less far down than up: from 53 -
    // 32 = 21 to about 53 + 26 = 79, which is balanced around 50.
    const QPainterPath star = starPath({50, 53}, 32, 14, 5);
    // Joining the star with its own 4-unit outline rounds the sharp corners and grows the shape by
    // 2 units on each side.
    painter.drawPath(star.united(stroker.createStroke(star)));
}

void drawHeart(QPainter &painter)
{
    QPainterPath path;
    // The curve starts and ends at the bottom tip. The last two segments mirror the first two
    // about x = 50 (24 and 76, 16 and 84), so a change on one side needs its counterpart on the
    // other.
    path.moveTo(50, 80);
    path.cubicTo(18, 60, 16, 38, 24, 30);
    path.cubicTo(33, 20, 46, 24, 50, 35);
    path.cubicTo(54, 24, 67, 20, 76, 30);
    path.cubicTo(84, 38, 82, 60, 50, 80);
    painter.drawPath(path);
}

void drawMoon(QPainter &painter)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(48, 50), 30, 30);
    QPainterPath bite;
    bite.addEllipse(QPointF(62, 40), 25, 25);
    // Cutting the offset, smaller circle out of the disc leaves the crescent.
    painter.drawPath(disc.subtracted(bite));
    painter.drawPath(starPath({76, 26}, 8, 3, 4));
}

void drawSun(QPainter &painter)
{
    painter.drawEllipse(QPointF(50, 50), 17, 17);
    // The rays are lines, which the NoPen set by drawIcon would leave invisible. The pen is set
    // only after the disc is drawn, or it would widen the disc by 3 units. Its round caps also add
    // 3 at both ends, so a ray spans radius 23 to 38 and stays 6 clear of the disc.
    QPen pen(painter.brush().color(), 6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * M_PI / 4;
        painter.drawLine(QPointF(50 + 26 * qCos(angle), 50 + 26 * qSin(angle)),
                         QPointF(50 + 35 * qCos(angle), 50 + 35 * qSin(angle)));
    }
}

void drawCloud(QPainter &painter)
{
    QPainterPath cloud;
    // Overlapping parts must add up, not cancel out.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(38, 56), 16, 16);
    cloud.addEllipse(QPointF(56, 46), 21, 21);
    cloud.addEllipse(QPointF(70, 58), 13, 13);
    // The flat base runs from the left edge of the first circle (38 - 16 = 22) to the right edge
    // of the last (70 + 13 = 83), and its bottom at 72 meets the first circle's lowest point.
    // Moving a circle means adjusting this rectangle.
    cloud.addRoundedRect(QRectF(22, 56, 61, 16), 8, 8);
    painter.drawPath(cloud.simplified());
}

void drawBolt(QPainter &painter)
{
    const QPolygonF bolt({{56, 16}, {26, 56}, {46, 56}, {40, 84}, {74, 42}, {53, 42}, {60, 16}});
    QPainterPath path;
    path.addPolygon(bolt);
    // addPolygon leaves the outline open; closing it adds the short top edge from (60, 16) back to
    // (56, 16), so the stroker follows that edge too.
    path.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.drawPath(path.united(stroker.createStroke(path)));
}

void drawLeaf(QPainter &painter)
{
    QPainterPath leaf;
    leaf.moveTo(24, 76);
    leaf.cubicTo(20, 40, 44, 20, 80, 20);
    leaf.cubicTo(80, 56, 60, 80, 24, 76);
    leaf.closeSubpath();
    QPainterPath vein;
    vein.moveTo(28, 72);
    vein.cubicTo(42, 56, 54, 44, 70, 30);
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setCapStyle(Qt::RoundCap);
    // The vein is an open curve without an area of its own, so it is widened to a 4-unit band
    // first. Subtracting the band lets the badge colour show through.
    painter.drawPath(leaf.subtracted(stroker.createStroke(vein)));
}

void drawDrop(QPainter &painter)
{
    QPainterPath drop;
    drop.moveTo(50, 16);
    drop.cubicTo(60, 34, 74, 46, 74, 60);
    // The rectangle holds a circle of radius 24 around (50, 60). Angle 0 is (74, 60), where the
    // previous curve ends, and a negative sweep runs clockwise through the bottom to (26, 60),
    // where the next one begins. If these points stopped matching, arcTo would insert a straight
    // connecting line.
    drop.arcTo(QRectF(26, 36, 48, 48), 0, -180);
    drop.cubicTo(26, 46, 40, 34, 50, 16);
    drop.closeSubpath();
    QPainterPath shine;
    shine.addEllipse(QPointF(40, 62), 5, 8);
    painter.drawPath(drop.subtracted(shine));
}

void drawMountains(QPainter &painter)
{
    QPainterPath range;
    range.addPolygon(QPolygonF({{14, 78}, {40, 34}, {58, 64}, {66, 52}, {86, 78}}));
    range.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.drawPath(range.united(stroker.createStroke(range)));
    painter.drawEllipse(QPointF(72, 30), 8, 8);
}

void drawNote(QPainter &painter)
{
    // Heads, stems and beam are painted one by one in opaque white, so their overlaps stay filled;
    // the left head, for example, reaches x = 47, inside the stem that starts at 43.
    painter.drawEllipse(QPointF(36, 70), 11, 9);
    painter.drawEllipse(QPointF(68, 62), 11, 9);
    painter.drawRect(QRectF(43, 24, 5, 46));
    painter.drawRect(QRectF(75, 18, 5, 44));
    QPainterPath beam;
    beam.addPolygon(QPolygonF({{43, 24}, {80, 16}, {80, 27}, {43, 35}}));
    painter.drawPath(beam);
}

QImage drawIcon(const IconDesign &design)
{
    QImage image(canvasPixels, canvasPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The badge fills most of the canvas, leaving room as desktop icons do.
    const QRectF badge(40, 40, canvasPixels - 80, canvasPixels - 80);
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, design.top);
    fill.setColorAt(1, design.bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(badge, 96, 96);

    // Shape functions may change the pen, as drawSun does; restoring drops that along with the
    // mapping.
    painter.save();
    // Maps the box onto the middle 70 percent of the badge. The badge is 432 pixels wide, so the
    // origin lands at 40 + 64.8 = 104.8 and one unit is 3.024 pixels; (50, 50) falls on 256, the
    // centre of the canvas.
    painter.translate(badge.topLeft() + QPointF(badge.width() * 0.15, badge.height() * 0.15));
    painter.scale(badge.width() * 0.7 / 100, badge.height() * 0.7 / 100);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    design.drawShape(painter);
    painter.restore();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-default-icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // File names must differ, or a later icon overwrites an earlier one. The manifest keeps this
    // order.
    const QList<IconDesign> designs = {
        {QStringLiteral("星星"), QStringLiteral("star.png"), QColor(0xFF, 0xC8, 0x3D), QColor(0xF5, 0x8A, 0x1F), drawStar},
        {QStringLiteral("爱心"), QStringLiteral("heart.png"), QColor(0xFF, 0x7A, 0x9A), QColor(0xE0, 0x2E, 0x5B), drawHeart},
        {QStringLiteral("月亮"), QStringLiteral("moon.png"), QColor(0x5B, 0x6C, 0xF0), QColor(0x2E, 0x2A, 0x8C), drawMoon},
        {QStringLiteral("太阳"), QStringLiteral("sun.png"), QColor(0xFF, 0xA7, 0x4F), QColor(0xF0, 0x5A, 0x28), drawSun},
        {QStringLiteral("云朵"), QStringLiteral("cloud.png"), QColor(0x6F, 0xC8, 0xFF), QColor(0x2D, 0x8C, 0xE6), drawCloud},
        {QStringLiteral("闪电"), QStringLiteral("bolt.png"), QColor(0xB4, 0x7C, 0xFF), QColor(0x74, 0x3B, 0xD9), drawBolt},
        {QStringLiteral("叶子"), QStringLiteral("leaf.png"), QColor(0x7E, 0xDB, 0x7A), QColor(0x2E, 0x9E, 0x4F), drawLeaf},
        {QStringLiteral("水滴"), QStringLiteral("drop.png"), QColor(0x4F, 0xE0, 0xD0), QColor(0x14, 0x9C, 0xA8), drawDrop},
        {QStringLiteral("山峰"), QStringLiteral("mountains.png"), QColor(0x8A, 0x9B, 0xB0), QColor(0x45, 0x55, 0x6B), drawMountains},
        {QStringLiteral("音符"), QStringLiteral("note.png"), QColor(0xFF, 0x8A, 0xD8), QColor(0xC2, 0x3B, 0xB0), drawNote},
    };

    QJsonArray entries;
    for (const IconDesign &design : designs) {
        const QString path = QDir(folder).filePath(design.file);
        if (!drawIcon(design).save(path, "png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        entries.append(QJsonObject{{QStringLiteral("name"), design.name}, {QStringLiteral("file"), design.file}});
    }

    // Written last, so it lists only images whose save succeeded.
    QFile manifest(QDir(folder).filePath(QStringLiteral("manifest.json")));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("icons"), entries}}).toJson()) < 0) {
        std::fprintf(stderr, "cannot write manifest.json\n");
        return 1;
    }
    return 0;
}

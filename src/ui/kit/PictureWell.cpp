/*
 * Shows either a picture or a symbol in a rounded well, or leaves it empty. Each show method sets
 * one kind of content, clears the other and schedules a repaint. Painting looks at the picture
 * first, so a symbol appears only while the picture is null.
 */
#include "ui/kit/PictureWell.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbol.h"

#include <QPainter>

namespace sorvella {

PictureWell::PictureWell(qreal inset, QWidget *parent)
    : QWidget(parent)
    , m_inset(inset)
{
    markDecorative(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PictureWell::showPicture(const QImage &picture)
{
    // A null picture leaves the well empty, since the symbol is cleared too.
    m_picture = picture;
    m_symbolName.clear();
    update();
}

void PictureWell::showSymbol(const QString &symbolName, qreal symbolSize, const QColor &colour)
{
    // The old picture must go, or it would still be painted instead of the symbol.
    m_picture = QImage();
    m_symbolName = symbolName;
    m_symbolSize = symbolSize;
    m_symbolColour = colour;
    update();
}

void PictureWell::showNothing()
{
    m_picture = QImage();
    m_symbolName.clear();
    update();
}

QRectF PictureWell::pictureRect() const
{
    // For a 100 by 100 well with inset 10 the room is 80 by 80. A 200 by 100 picture then becomes
    // 80 by 40, placed at (10, 30). Smaller pictures are scaled up the same way.
    const QRectF room = QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (m_picture.isNull() || room.isEmpty())
        return {};
    QRectF target(QPointF(0, 0), QSizeF(m_picture.size()).scaled(room.size(), Qt::KeepAspectRatio));
    target.moveCenter(room.center());
    return target;
}

void PictureWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    Shapes::paintPanel(painter, bounds, cornerRadius, DesignToken::panelAlt(), std::nullopt);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), m_picture);
    } else if (!m_symbolName.isEmpty()) {
        Symbol::paint(painter, bounds, m_symbolName, m_symbolSize, m_symbolColour);
    }
    // The border comes last so that the content cannot cover it.
    Shapes::strokeBorder(painter, bounds, cornerRadius, DesignToken::line());
}

} // namespace sorvella

#include "ui/library/LibraryThumbnailTile.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbol.h"

#include <QPainter>

namespace sorvella {

namespace {

constexpr qreal tileRadius = 8.0;

} // namespace

LibraryThumbnailTile::LibraryThumbnailTile(int inset, int warningSymbolSize, QWidget *parent)
    : QWidget(parent)
    , m_inset(inset)
    , m_warningSymbolSize(warningSymbolSize)
{
    markDecorative(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LibraryThumbnailTile::showPicture(const QImage &picture)
{
    m_picture = picture;
    m_content = picture.isNull() ? Content::missing : Content::picture;
    update();
}

QSize LibraryThumbnailTile::sizeHint() const
{
    return {144, 144};
}

QRectF LibraryThumbnailTile::pictureRect() const
{
    const QRectF well = QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (m_picture.isNull() || well.isEmpty())
        return {};
    QSizeF fitted = QSizeF(m_picture.size()).scaled(well.size(), Qt::KeepAspectRatio);
    return {well.center() - QPointF(fitted.width() / 2.0, fitted.height() / 2.0), fitted};
}

void LibraryThumbnailTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    Shapes::paintPanel(painter, bounds, tileRadius, DesignToken::panelAlt(), std::nullopt);
    if (m_content == Content::picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), m_picture);
    } else if (m_content == Content::missing) {
        Symbol::paint(painter, bounds, QStringLiteral("exclamationmark.triangle"), m_warningSymbolSize,
                      DesignToken::warning());
    }
    Shapes::strokeBorder(painter, bounds, tileRadius, DesignToken::line());
}

} // namespace sorvella

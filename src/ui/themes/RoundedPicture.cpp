/*
 * Draws an image into a fixed square with rounded corners; setImage stores the picture and
 * schedules the repaint that shows it.
 */
#include "ui/themes/RoundedPicture.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

namespace sorvella {

namespace {

constexpr qreal cornerRadius = 7.0;

} // namespace

RoundedPicture::RoundedPicture(int side, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    markDecorative(this);
}

void RoundedPicture::setImage(const QImage &image, qreal opacity)
{
    m_image = image;
    m_opacity = opacity;
    update();
}

void RoundedPicture::paintEvent(QPaintEvent *)
{
    // Without an image nothing is painted, so the parent shows through.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(Shapes::roundedRect(QRectF(rect()), cornerRadius));
    painter.setOpacity(m_opacity);
    // The target is the whole square, so an image of 64 by 32 loses its proportions.
    painter.drawImage(QRectF(rect()), m_image);
}

} // namespace sorvella

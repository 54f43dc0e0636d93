#include "ui/themes/ResourceStatusCapsule.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

constexpr int capsuleHeight = 22;
constexpr int horizontalPadding = 8;

bool warns(CompatibilityStatus status)
{
    return status == CompatibilityStatus::mayNeedRefresh;
}

} // namespace

ResourceStatusCapsule::ResourceStatusCapsule(const QString &text, CompatibilityStatus status, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_status(status)
{
    setFont(systemFont(11, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void ResourceStatusCapsule::setContent(const QString &text, CompatibilityStatus status)
{
    m_text = text;
    m_status = status;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QColor ResourceStatusCapsule::textColor() const
{
    return warns(m_status) ? DesignToken::warning() : DesignToken::primaryText();
}

QColor ResourceStatusCapsule::fillColor() const
{
    return warns(m_status) ? DesignToken::warningWeak() : DesignToken::primaryWeak();
}

QSize ResourceStatusCapsule::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(m_text)) + 2 * horizontalPadding, capsuleHeight};
}

QSize ResourceStatusCapsule::minimumSizeHint() const
{
    return sizeHint();
}

void ResourceStatusCapsule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, (height() - capsuleHeight) / 2.0, width(), capsuleHeight);
    painter.fillPath(Shapes::capsule(area), fillColor());
    painter.setPen(textColor());
    painter.drawText(area, Qt::AlignCenter, m_text);
}

} // namespace sorvella

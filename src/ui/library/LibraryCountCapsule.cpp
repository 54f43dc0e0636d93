#include "ui/library/LibraryCountCapsule.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

constexpr int capsuleHeight = 24;
constexpr int horizontalPadding = 8;

} // namespace

LibraryCountCapsule::LibraryCountCapsule(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("libraryCountCapsule"));
    setFont(systemFont(12, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCounts(0, 0);
}

void LibraryCountCapsule::setCounts(qsizetype shown, qsizetype total)
{
    const QString text = QString::number(shown) + QStringLiteral(" / ") + QString::number(total);
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize LibraryCountCapsule::sizeHint() const
{
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(m_text)) + 2 * horizontalPadding, capsuleHeight};
}

void LibraryCountCapsule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Shapes::capsule(QRectF(rect())), DesignToken::primaryWeak());
    painter.setFont(font());
    painter.setPen(DesignToken::primaryText());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace sorvella

/*
 * Paints a push button wholly from its ButtonStyle, bypassing the platform style, and measures it
 * from the same label. The setters store a part of the label, then ask for a new layout where its
 * size can change and a repaint. Measuring and painting both go through the effective font and the
 * mnemonic-free text, so a change to one must be matched in the other or labels get cut or sit off
 * centre. A label widget, while it exists, takes the place of the painted symbol and text in both.
 * Painting goes straight to the widget at full opacity and through an off-screen layer otherwise.
 */
#include "ui/kit/StyledButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/OutsideText.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbol.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

namespace sorvella {

namespace {

constexpr qreal symbolTextSpacing = 6.0;

} // namespace

StyledButton::StyledButton(const ButtonStyle &style, const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_style(style)
{
    if (m_style.fixedSize)
        setFixedSize(*m_style.fixedSize);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::attach(this, ButtonStyle::cornerRadius);
    // Qt would make the first such button of a dialog its default as it shows.
    setAutoDefault(false);
}

void StyledButton::setSymbolName(const QString &name)
{
    m_symbolName = name;
    updateGeometry();
    update();
}

void StyledButton::setSymbolSize(qreal size)
{
    m_symbolSize = size;
    updateGeometry();
    update();
}

// Changes nothing visible where the style names its own label colour, which wins. The size cannot
// change, so a repaint is enough.
void StyledButton::setLabelColor(const QColor &colour)
{
    m_labelColor = colour;
    update();
}

QColor StyledButton::effectiveLabelColor() const
{
    if (m_style.labelColor)
        return *m_style.labelColor;
    if (m_labelColor.isValid())
        return m_labelColor;
    // The active group on purpose: a disabled look is the style's opacity, not the palette's.
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

QFont StyledButton::effectiveLabelFont() const
{
    return m_style.labelFont.value_or(font());
}

void StyledButton::setLabelWidget(QWidget *widget)
{
    // Passing the current widget again must not delete it, hence the comparison.
    if (m_labelWidget && m_labelWidget != widget)
        delete m_labelWidget.data();
    m_labelWidget = widget;
    if (widget) {
        widget->setParent(this);
        // Clicks on the label fall through to the button, which would otherwise not be pressed
        // there.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Reparenting hides a widget, so it has to be shown again.
        widget->show();
        placeLabelWidget();
    }
    updateGeometry();
    update();
}

QSizeF StyledButton::labelSize() const
{
    if (m_labelWidget)
        return m_labelWidget->sizeHint();
    const QFontMetricsF metrics(effectiveLabelFont());
    const qreal symbol = m_style.labelFont ? qreal(effectiveLabelFont().pixelSize()) : m_symbolSize;
    qreal width = 0;
    qreal height = 0;
    if (!m_symbolName.isEmpty()) {
        width += symbol;
        height = symbol;
    }
    if (!text().isEmpty()) {
        if (width > 0)
            width += symbolTextSpacing;
        // Rounded up so that at the hinted width the text is not a fraction short and elided.
        width += qCeil(metrics.horizontalAdvance(OutsideText::shownMnemonicText(text())));
        height = qMax(height, metrics.height());
    }
    return {width, height};
}

// With a 13 symbol, a text 40.2 wide and a padding of 12, the width is 13 + 6 + 41 + 24 = 84.
QSize StyledButton::sizeHint() const
{
    if (m_style.fixedSize)
        return *m_style.fixedSize;
    const QSizeF label = labelSize();
    return {qCeil(label.width()) + 2 * m_style.horizontalPadding, qMax(m_style.minimumHeight, qCeil(label.height()))};
}

QSize StyledButton::minimumSizeHint() const
{
    return sizeHint();
}

void StyledButton::paintBody(QPainter &painter, const QRectF &rect, bool pressed) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath shape = Shapes::roundedRect(rect, ButtonStyle::cornerRadius);
    painter.fillPath(shape, pressed ? m_style.pressedFill : m_style.fill);

    if (!m_labelWidget) {
        painter.save();
        painter.setClipPath(shape);
        const QFont font = effectiveLabelFont();
        const QColor colour = effectiveLabelColor();
        const qreal symbol = m_style.labelFont ? qreal(font.pixelSize()) : m_symbolSize;
        const QSizeF label = labelSize();
        const QRectF content = rect.adjusted(m_style.horizontalPadding, 0, -m_style.horizontalPadding, 0);
        // A label wider than the content starts at the left padding, so only the text's end is
        // cut.
        qreal x = content.left() + qMax(0.0, (content.width() - label.width()) / 2.0);
        if (!m_symbolName.isEmpty()) {
            Symbol::paint(painter, QRectF(x, rect.top(), symbol, rect.height()), m_symbolName, symbol, colour);
            x += symbol + symbolTextSpacing;
        }
        if (!text().isEmpty()) {
            const QFontMetricsF metrics(font);
            const qreal available = content.right() - x;
            const QString shown =
                metrics.elidedText(OutsideText::shownMnemonicText(text()), Qt::ElideRight, available);
            painter.setFont(font);
            painter.setPen(colour);
            // Centres the line by its full height: 28 high with metrics of 16 and an ascent of 12
            // puts the baseline at 6 + 12 = 18.
            const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2.0 + metrics.ascent();
            painter.drawText(QPointF(x, baseline), shown);
        }
        // Drops the label's clip before the border is stroked.
        painter.restore();
    }

    if (m_style.borderColor) {
        QPen pen(*m_style.borderColor, 1.0);
        if (!m_style.dashPattern.isEmpty()) {
            // Qt's default square cap would lengthen each dash by half the pen width at both ends.
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setMiterLimit(10.0);
            pen.setDashPattern(m_style.dashPattern);
            pen.setDashOffset(0.0);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Half the pen's width inward, the 1-point stroke covers the outermost point of the
        // rectangle instead of being halved by its edge.
        painter.drawPath(Shapes::roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), ButtonStyle::cornerRadius - 0.5));
    }
}

qreal StyledButton::drawnOpacity() const
{
    // Disabled with its container, the button leaves the look to the container.
    if (!isEnabled() && testAttribute(Qt::WA_ForceDisabled))
        return m_style.disabledOpacity;
    return isDown() ? m_style.pressedOpacity : 1.0;
}

void StyledButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const qreal opacity = drawnOpacity();
    if (opacity >= 1.0) {
        paintBody(painter, QRectF(rect()), pressed);
        return;
    }
    // The opacity applies to the button as one layer, so the label does not
    // show the fill through itself.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: 80 x 28 at ratio 2 gives 160 x 56. The ratio set next lets paintBody
    // keep using logical coordinates.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn.
        QPainter layerPainter(&layer);
        paintBody(layerPainter, QRectF(rect()), pressed);
    }
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), layer);
}

void StyledButton::keyPressEvent(QKeyEvent *event)
{
    const bool confirming = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (confirming && qobject_cast<QDialog *>(window())) {
        // Handled here without the base class, so the key does not travel on to the dialog and
        // press its default button. A disabled button ignores click().
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void StyledButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeLabelWidget();
}

void StyledButton::changeEvent(QEvent *event)
{
    // The widget's font feeds the size hint where the style sets no label font.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QPushButton::changeEvent(event);
}

void StyledButton::placeLabelWidget()
{
    if (!m_labelWidget)
        return;
    // Never larger than the button: a 16 x 16 widget in a 100 x 28 button lands at (42, 6).
    const QSize size = m_labelWidget->sizeHint().boundedTo(this->size());
    m_labelWidget->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace sorvella

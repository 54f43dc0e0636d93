#pragma once

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/SystemFont.h"

#include <QPointer>
#include <QPushButton>

namespace sorvella {

// A push button painted in one of the button styles. Its label is a text, a
// symbol, or a symbol before a text; a label widget (a spinner) replaces both.
// In a dialog, Return and Enter press it while it has the focus, as Space
// does; it is never the dialog's default button, which would take Return
// wherever the focus is.
class StyledButton : public QPushButton
{
    Q_OBJECT

public:
    explicit StyledButton(const ButtonStyle &style, const QString &text = {}, QWidget *parent = nullptr);

    const ButtonStyle &buttonStyle() const { return m_style; }

    QString symbolName() const { return m_symbolName; }
    void setSymbolName(const QString &name);
    // The symbol's size where the style sets no label font (the default text size unless set).
    qreal symbolSize() const { return m_symbolSize; }
    void setSymbolSize(qreal size);
    // The label colour where the style leaves it to the caller.
    void setLabelColor(const QColor &colour);
    QColor effectiveLabelColor() const;
    QFont effectiveLabelFont() const;

    // Shown centred instead of symbol and text; the button takes ownership.
    // Null brings the symbol and text back.
    void setLabelWidget(QWidget *widget);
    QWidget *labelWidget() const { return m_labelWidget; }

    // The opacity the whole button is drawn at now: the style's while disabled itself (not
    // through its container) or pressed, else 1.
    qreal drawnOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSizeF labelSize() const;
    void paintBody(QPainter &painter, const QRectF &rect, bool pressed) const;
    void placeLabelWidget();

    ButtonStyle m_style;
    QString m_symbolName;
    qreal m_symbolSize = defaultSystemFontSize;
    QColor m_labelColor;
    QPointer<QWidget> m_labelWidget;
};

} // namespace sorvella

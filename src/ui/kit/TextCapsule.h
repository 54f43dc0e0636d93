#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace sorvella {

// A short text on a filled capsule, as wide as the text and a padding on each
// side, of a fixed height; its text is its accessible name.
class TextCapsule : public QWidget
{
    Q_OBJECT

public:
    TextCapsule(const QFont &font, int capsuleHeight, int horizontalPadding, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QColor textColor() const { return m_textColor; }
    QColor fillColor() const { return m_fillColor; }
    void setContent(const QString &text, const QColor &textColor, const QColor &fillColor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_capsuleHeight;
    int m_horizontalPadding;
    QString m_text;
    QColor m_textColor;
    QColor m_fillColor;
};

} // namespace sorvella

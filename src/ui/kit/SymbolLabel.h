#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace sorvella {

// A symbol shown on its own, centred in the widget; sized to its em box.
class SymbolLabel : public QWidget
{
    Q_OBJECT

public:
    // An invalid colour draws in the system's label colour.
    explicit SymbolLabel(const QString &symbolName, qreal size, const QColor &colour = {}, QWidget *parent = nullptr);

    QString symbolName() const { return m_symbolName; }
    void setSymbolName(const QString &name);
    qreal symbolSize() const { return m_size; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbolName;
    qreal m_size;
    QColor m_colour;
};

} // namespace sorvella

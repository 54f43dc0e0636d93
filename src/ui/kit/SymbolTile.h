#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace sorvella {

// A symbol centred in a filled square with rounded corners. It only
// decorates: the text beside it says what it means.
class SymbolTile : public QWidget
{
    Q_OBJECT

public:
    SymbolTile(const QString &symbolName, qreal symbolSize, int side, const QColor &colour, const QColor &fill,
               qreal cornerRadius = 7.0, QWidget *parent = nullptr);

    QString symbolName() const { return m_symbolName; }
    QColor colour() const { return m_colour; }
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbolName;
    qreal m_symbolSize;
    qreal m_cornerRadius;
    QColor m_colour;
    QColor m_fill;
};

} // namespace sorvella

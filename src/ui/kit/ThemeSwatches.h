#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace sorvella {

// Two rows of four colour squares whose palette is picked by the seed (the
// theme's id): only the id decides the colours. The cells share the widget's
// size, so the caller's frame decides how big they are.
class ThemeSwatches : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeSwatches(const QString &seed, QWidget *parent = nullptr);

    QString seed() const { return m_seed; }
    QColor color(int row, int column) const { return color(m_seed, row, column); }

    static constexpr int rows = 2;
    static constexpr int columns = 4;
    static QColor color(const QString &seed, int row, int column);
    static void paint(QPainter &painter, const QRectF &rect, const QString &seed);
    // Where paint puts a cell inside rect.
    static QRectF cellRect(const QRectF &rect, int row, int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_seed;
};

} // namespace sorvella

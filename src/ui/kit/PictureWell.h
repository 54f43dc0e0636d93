#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace sorvella {

// The square well a picture is shown in: a rounded fill outlined in the line
// colour, the picture fitted inside an inset with its aspect kept, or a
// symbol in its place, or neither. It decorates; its height follows its width.
class PictureWell : public QWidget
{
    Q_OBJECT

public:
    explicit PictureWell(qreal inset, QWidget *parent = nullptr);

    QImage picture() const { return m_picture; }
    void showPicture(const QImage &picture);
    void showSymbol(const QString &symbolName, qreal symbolSize, const QColor &colour);
    void showNothing();
    // Where the picture is drawn; empty when there is none.
    QRectF pictureRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    static constexpr qreal cornerRadius = 8.0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_inset;
    QImage m_picture;
    QString m_symbolName;
    qreal m_symbolSize = 0;
    QColor m_symbolColour;
};

} // namespace sorvella

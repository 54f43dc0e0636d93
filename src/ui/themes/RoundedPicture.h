#pragma once

#include <QImage>
#include <QWidget>

namespace sorvella {

// An icon stretched to exactly the widget's square, clipped to corners of
// radius 7, at a chosen opacity. A picture, not a control.
class RoundedPicture : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedPicture(int side, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    qreal opacity() const { return m_opacity; }
    void setImage(const QImage &image, qreal opacity = 1.0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    qreal m_opacity = 1.0;
};

} // namespace sorvella

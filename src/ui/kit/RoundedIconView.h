#pragma once

#include "model/IconImage.h"
#include "ui/kit/IconPixmap.h"

#include <QPixmap>
#include <QWidget>

namespace sorvella {

// An icon image shown at a fixed size, clipped to rounded corners, at a
// chosen opacity. It decorates: a name stands beside it. Drawn again only
// when the image or the screen's pixel ratio changes.
class RoundedIconView : public QWidget
{
    Q_OBJECT

public:
    RoundedIconView(QSize size, qreal cornerRadius, IconScaling scaling = IconScaling::stretch,
                    QWidget *parent = nullptr);

    const IconImage &icon() const { return m_icon; }
    void setIcon(const IconImage &icon);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconImage m_icon;
    qreal m_cornerRadius;
    IconScaling m_scaling;
    qreal m_opacity = 1.0;
    QPixmap m_pixmap;
};

} // namespace sorvella

#pragma once

#include "model/IconImage.h"
#include "ui/main/AppListIconPixmap.h"

#include <QPixmap>
#include <QWidget>

namespace sorvella {

// An icon image shown at a fixed size, clipped to rounded corners; drawn
// again only when the image or the screen's pixel ratio changes.
class AppDetailIconView : public QWidget
{
    Q_OBJECT

public:
    AppDetailIconView(QSize size, qreal cornerRadius, IconScaling scaling = IconScaling::stretch,
                      QWidget *parent = nullptr);

    IconImage icon() const { return m_icon; }
    void setIcon(const IconImage &icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconImage m_icon;
    qreal m_cornerRadius;
    IconScaling m_scaling;
    QPixmap m_pixmap;
};

} // namespace sorvella

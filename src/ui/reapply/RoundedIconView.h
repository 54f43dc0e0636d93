#pragma once

#include "model/IconImage.h"

#include <QWidget>

namespace sorvella {

// An application's icon drawn to exactly the widget's square, clipped to
// rounded corners. It decorates: the application's name stands beside it.
class RoundedIconView : public QWidget
{
    Q_OBJECT

public:
    RoundedIconView(const IconImage &icon, int side, qreal cornerRadius, QWidget *parent = nullptr);

    const IconImage &icon() const { return m_icon; }
    void setIcon(const IconImage &icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconImage m_icon;
    qreal m_cornerRadius;
};

} // namespace sorvella

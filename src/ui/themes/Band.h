#pragma once

#include <QColor>
#include <QWidget>

namespace sorvella {

// A region of a screen: an optional fill and, when asked, the 1-point rule
// in the line colour laid over its bottom edge (it takes no height of its own).
class Band : public QWidget
{
    Q_OBJECT

public:
    explicit Band(const QColor &fill = {}, bool bottomRule = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    bool m_bottomRule;
};

} // namespace sorvella

#pragma once

#include <QWidget>

namespace sorvella {

// A 1-point rule in the line colour between regions or sections: a
// horizontal one spans the width it is given, a vertical one the height.
class Rule : public QWidget
{
    Q_OBJECT

public:
    explicit Rule(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace sorvella

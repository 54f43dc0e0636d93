#pragma once

#include <QWidget>

namespace sorvella {

// A strip of a screen above the content it heads: the 1-point rule in the
// line colour is laid over its bottom edge and takes no height of its own.
class Band : public QWidget
{
    Q_OBJECT

public:
    explicit Band(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace sorvella

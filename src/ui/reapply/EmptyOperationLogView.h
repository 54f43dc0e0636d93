#pragma once

#include <QWidget>

namespace sorvella {

// The recent-operations box while the log is empty; the same box as the list.
class EmptyOperationLogView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyOperationLogView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace sorvella

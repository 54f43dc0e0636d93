#pragma once

#include "model/OperationLogEntry.h"

#include <QWidget>

namespace sorvella {

// A log entry's result title in a capsule of the result's colours, 20 high.
class OperationResultCapsule : public QWidget
{
    Q_OBJECT

public:
    explicit OperationResultCapsule(OperationLogResult result, QWidget *parent = nullptr);

    OperationLogResult result() const { return m_result; }

    static constexpr int capsuleHeight = 20;
    static constexpr int horizontalPadding = 7;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OperationLogResult m_result;
};

} // namespace sorvella

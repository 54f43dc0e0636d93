#pragma once

#include "model/OperationLogEntry.h"
#include "ui/kit/TextCapsule.h"

namespace sorvella {

// A log entry's result title in a capsule of the result's colours, 20 high.
class OperationResultCapsule : public TextCapsule
{
    Q_OBJECT

public:
    explicit OperationResultCapsule(OperationLogResult result, QWidget *parent = nullptr);

    OperationLogResult result() const { return m_result; }

    static constexpr int capsuleHeight = 20;
    static constexpr int horizontalPadding = 7;

private:
    OperationLogResult m_result;
};

} // namespace sorvella

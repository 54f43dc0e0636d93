#pragma once

#include "model/OperationLogEntry.h"

#include <QWidget>

namespace sorvella {

class ElidedLabel;

// One entry of the recent operations: the result tile, then the action, the
// result capsule and the local time, the message (two lines at most) and,
// when the entry names one, the bundle identifier.
class OperationLogRow : public QWidget
{
    Q_OBJECT

public:
    explicit OperationLogRow(const OperationLogEntry &entry, QWidget *parent = nullptr);

    const OperationLogEntry &entry() const { return m_entry; }

private:
    OperationLogEntry m_entry;
};

} // namespace sorvella

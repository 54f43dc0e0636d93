#pragma once

#include "model/OperationLogEntry.h"
#include "ui/kit/KeyedWidgetList.h"

#include <QList>
#include <QUuid>
#include <QWidget>

namespace sorvella {

class OperationLogRow;

// The bordered box of log rows, each ending in a separator, the last included.
// Rows are kept by entry id, so a new entry adds one row and moves the others.
class OperationLogListBox : public QWidget
{
    Q_OBJECT

public:
    explicit OperationLogListBox(QWidget *parent = nullptr);

    void setEntries(const QList<OperationLogEntry> &entries);
    QList<OperationLogRow *> rows() const { return m_rows.widgets(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KeyedWidgetList<QUuid, OperationLogRow> m_rows;
};

} // namespace sorvella

#pragma once

#include "model/OperationLogEntry.h"

#include <QList>
#include <QWidget>

namespace sorvella {

class ElidedLabel;
class EmptyOperationLogView;
class OperationLogListBox;

// The newest entries of the operation log under a heading: at most twelve
// rows, or the empty box while there is none. Shows only what it is given.
class RecentOperationsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RecentOperationsPanel(const QList<OperationLogEntry> &entries, QWidget *parent = nullptr);

    static constexpr int maximumRowCount = 12;

    // Entries in the order to show, newest first.
    void setEntries(const QList<OperationLogEntry> &entries);

    static QString subtitle(qsizetype entryCount);
    QString shownSubtitle() const;
    OperationLogListBox *listBox() const { return m_list; }
    EmptyOperationLogView *emptyView() const { return m_empty; }

private:
    ElidedLabel *m_subtitle;
    EmptyOperationLogView *m_empty;
    OperationLogListBox *m_list;
};

} // namespace sorvella

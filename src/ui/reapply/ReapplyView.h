#pragma once

#include "ui/kit/ScrollingScreen.h"

#include <QList>
#include <QTimer>

namespace sorvella {

class AppState;
class MetricCard;
class MetricRow;
class OrphanNotice;
class RecentOperationsPanel;
class ReapplyRepairPanel;

// The reapply section: the saved records in five counters, the notice about
// records whose application is gone, the applications whose saved icon needs
// applying again, the maintenance buttons and the recent operations.
class ReapplyView : public ScrollingScreen
{
    Q_OBJECT

public:
    explicit ReapplyView(AppState *state, QWidget *parent = nullptr);

    // The counters in their order: saved, to repair, orphaned, supported, protected.
    QList<MetricCard *> counters() const;
    OrphanNotice *orphanNotice() const { return m_orphanNotice; }
    ReapplyRepairPanel *repairPanel() const { return m_repairPanel; }
    RecentOperationsPanel *recentOperations() const { return m_recentOperations; }

private:
    QWidget *makeHeader();
    QWidget *makeMaintenanceRow();
    // Candidates and orphans read the disk, so they are read once per refresh,
    // and several changes in one turn of the event loop make one refresh. The
    // refresh also never deletes a repair row inside its own button's click.
    void scheduleRecordsRefresh();
    void refreshRecords();
    void refreshLog();

    AppState *m_state;
    MetricRow *m_counters = nullptr;
    OrphanNotice *m_orphanNotice = nullptr;
    ReapplyRepairPanel *m_repairPanel = nullptr;
    RecentOperationsPanel *m_recentOperations = nullptr;
    QTimer m_recordsRefresh;
};

} // namespace sorvella

/*
 * Builds the reapply screen as a vertical stack and keeps it in step with AppState. Buttons call
 * into AppState, and its change signals lead back to a refresh. A log change updates the
 * operations list directly, but the counters, the orphan notice and the repair panel wait for one
 * shared zero-delay timer, since their data is costlier to read and their refresh may delete the
 * row whose button was pressed. The constructor fills everything once, so the screen is right
 * before the first signal.
 */
#include "ui/reapply/ReapplyView.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/MetricRow.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"
#include "ui/reapply/OrphanNotice.h"
#include "ui/reapply/ReapplyRepairPanel.h"
#include "ui/reapply/RecentOperationsPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

// A row of the screen's own, its items the spacing apart.
QHBoxLayout *newRow(QWidget *owner, const QString &objectName, int spacing)
{
    // The layout is installed on owner by its constructor, so owner must not have a layout yet.
    owner->setObjectName(objectName);
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

StyledButton *secondaryButton(const QString &text, const QString &objectName)
{
    auto *button = new StyledButton(SecondaryButtonStyle(), text);
    button->setObjectName(objectName);
    return button;
}

} // namespace

ReapplyView::ReapplyView(AppState *state, QWidget *parent)
    : ScrollingScreen(parent)
    , m_state(state)
{
    setObjectName(u"reapplyView"_s);
    // These cards and the counts in refreshRecords are matched by position, so adding or moving
    // one here means doing the same there.
    m_counters = new MetricRow({{u"已保存配置"_s, u"configuredCountCard"_s},
                                {u"需要修复"_s, u"candidateCountCard"_s},
                                {u"目标已不存在"_s, u"orphanCountCard"_s},
                                {u"可尝试应用"_s, u"supportedCountCard"_s},
                                {u"系统保护跳过"_s, u"protectedCountCard"_s}});
    m_counters->setObjectName(u"reapplyCounters"_s);
    // The count starts at zero, but refreshRecords at the end of the constructor either hides the
    // notice or gives it the real count.
    m_orphanNotice = new OrphanNotice(0, [this] { m_state->requestOrphanCleanup(); });
    m_repairPanel = new ReapplyRepairPanel([this](const AppIconRecord &app) {
        // This object lives until the lambda returns, so its scope covers the whole reapply call.
        const WaitCursor busy;
        m_state->reapply(app);
    });
    // The panel takes the current log here, which is why the constructor ends with refreshRecords
    // but needs no refreshLog.
    m_recentOperations = new RecentOperationsPanel(m_state->operationLog());

    stack()->addWidget(makeHeader());
    stack()->addWidget(m_counters);
    stack()->addWidget(m_orphanNotice);
    stack()->addWidget(makeMaintenanceRow());
    stack()->addWidget(m_repairPanel);
    stack()->addWidget(m_recentOperations);
    finishStack();

    m_recordsRefresh.setSingleShot(true);
    // With interval 0 the single shot fires only after control is back in the event loop, so after
    // the click or signal that started it has been handled.
    m_recordsRefresh.setInterval(0);
    connect(&m_recordsRefresh, &QTimer::timeout, this, &ReapplyView::refreshRecords);
    // The saved records change only with the application list or through an
    // operation, and every operation that touches them writes the log.
    connect(m_state, &AppState::appsChanged, this, &ReapplyView::scheduleRecordsRefresh);
    connect(m_state, &AppState::operationLogChanged, this, &ReapplyView::scheduleRecordsRefresh);
    connect(m_state, &AppState::operationLogChanged, this, &ReapplyView::refreshLog);
    refreshRecords();
}

QList<MetricCard *> ReapplyView::counters() const
{
    return m_counters->cards();
}

QWidget *ReapplyView::makeHeader()
{
    auto *title = new ElidedLabel(u"重新应用已保存图标"_s, systemFont(18, QFont::Bold), {}, 0);
    title->setObjectName(u"reapplyTitle"_s);
    auto *subtitle = new ElidedLabel(u"应用更新后，自定义图标可能丢失。这里可以一键重新应用已有配置。"_s,
                                     systemFont(defaultSystemFontSize), DesignToken::muted(), 0);
    subtitle->setObjectName(u"reapplySubtitle"_s);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto *reapplyAll = new StyledButton(PrimaryButtonStyle(), u"重新应用全部"_s);
    reapplyAll->setObjectName(u"reapplyAllButton"_s);
    connect(reapplyAll, &QPushButton::clicked, m_state, &AppState::requestReapplyAll);

    auto *header = new QWidget;
    QHBoxLayout *row = newRow(header, u"reapplyHeader"_s, 8);
    row->addLayout(texts, 1);
    row->addWidget(reapplyAll, 0, Qt::AlignVCenter);
    return header;
}

QWidget *ReapplyView::makeMaintenanceRow()
{
    auto *refreshCache = secondaryButton(u"刷新 Dock 和 Finder"_s, u"refreshCacheButton"_s);
    connect(refreshCache, &QPushButton::clicked, m_state, &AppState::refreshIconCache);
    auto *rescan = secondaryButton(u"重新扫描应用"_s, u"rescanButton"_s);
    // The scan outlives the screen; the button returns at once and stays enabled.
    connect(rescan, &QPushButton::clicked, m_state, [state = m_state] { state->scanApplications(); });
    auto *openFolder = secondaryButton(u"打开配置目录"_s, u"openConfigurationFolderButton"_s);
    connect(openFolder, &QPushButton::clicked, m_state, &AppState::openConfigurationFolder);

    auto *maintenance = new QWidget;
    QHBoxLayout *row = newRow(maintenance, u"maintenanceRow"_s, 8);
    row->addWidget(refreshCache);
    row->addWidget(rescan);
    row->addWidget(openFolder);
    row->addStretch(1);
    return maintenance;
}

void ReapplyView::scheduleRecordsRefresh()
{
    // A pending timer already covers later changes: an application change and two log changes in
    // the same turn start it once and give one refresh.
    if (!m_recordsRefresh.isActive())
        m_recordsRefresh.start();
}

void ReapplyView::refreshRecords()
{
    // Reading now covers whatever a pending timer was waiting for, so stopping it saves a second
    // read.
    m_recordsRefresh.stop();
    // Both lists are held as locals so that the cards, the visibility and the rows come from the
    // same read. With 2 candidates and no orphans, the cards show 2 and 0, the repair panel gets
    // two rows and the notice is hidden.
    const QList<ReapplyCandidate> candidates = m_state->reapplyCandidates();
    const QList<IconReplacement> orphaned = m_state->orphanedReplacements();
    m_counters->setCounts({m_state->configuredCount(), int(candidates.size()), int(orphaned.size()),
                           m_state->supportedCount(), m_state->protectedCount()});

    m_orphanNotice->setVisible(!orphaned.isEmpty());
    // The notice is updated only when there is something to report, so while hidden it keeps its
    // last count instead of changing to a title about zero records.
    if (!orphaned.isEmpty())
        m_orphanNotice->setOrphanCount(int(orphaned.size()));
    m_repairPanel->setVisible(!candidates.isEmpty());
    // This runs for an empty list too, so that rows no longer needed are dropped instead of
    // lingering in the hidden panel.
    m_repairPanel->setCandidates(candidates);
}

// Runs straight from the signal without the timer, because the log rows hold no button whose click
// could still be in progress.
void ReapplyView::refreshLog()
{
    m_recentOperations->setEntries(m_state->operationLog());
}

} // namespace sorvella

#include "state/AppState.h"

#include "platform/WorkerPools.h"
#include "state/AppServices.h"
#include "state/Panels.h"
#include "state/RunJournal.h"

namespace sorvella {

AppState::AppState(AppServices services, Panels &panels, QObject *parent)
    : QObject(parent),
      m_themes(IconTheme::samples()),
      m_services(std::make_unique<AppServices>(std::move(services))),
      m_panels(panels)
{
}

AppState::AppState(Panels &panels, QObject *parent)
    : AppState(AppServices(), panels, parent)
{
}

AppState::~AppState()
{
    // Workers read images and report back to this object: a walk still going
    // stops early, delivering nothing, and no worker may outlive the state
    // and run on into the application's end.
    for (QFuture<QList<AppIconRecord>> &walk : m_walks)
        walk.cancel();
    WorkerPools::waitForAll();
}

AppState::ExclusiveOperation::ExclusiveOperation(AppState *state)
    : m_state(state)
{
    if (m_state)
        m_state->setIsBusy(true);
}

AppState::ExclusiveOperation::~ExclusiveOperation()
{
    if (!m_state)
        return;
    // Another program may run once this one's operation is over.
    m_state->m_runJournal.reset();
    m_state->setIsBusy(false);
}

AppState::ExclusiveOperation AppState::beginOperation()
{
    // Timers, posted events and accessibility presses run while an operation
    // waits on its workers or a panel; they must not start another one.
    return ExclusiveOperation(m_isBusy ? nullptr : this);
}

void AppState::setIsBusy(bool busy)
{
    assignAndNotify(m_isBusy, busy, &AppState::isBusyChanged);
}

} // namespace sorvella

#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/Panels.h"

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

AppState::~AppState() = default;

} // namespace sorvella

#pragma once

#include "services/AppScanner.h"
#include "services/ConfigurationStore.h"
#include "services/IconApplier.h"
#include "services/IconCacheRefresher.h"
#include "services/ThemeIconRenderer.h"
#include "services/ThemePackageStore.h"
#include "services/WorkspaceOpener.h"

namespace sorvella {

// The service values the state works through. Default-constructed, each one
// uses the real locations; tests give them temporary folders and recording
// stand-ins for the process runner and the file revealer.
struct AppServices
{
    AppScanner scanner;
    IconApplier iconApplier;
    ConfigurationStore configurationStore;
    ThemeIconRenderer themeIconRenderer;
    IconCacheRefresher iconCacheRefresher;
    ThemePackageStore themePackageStore;
    WorkspaceOpener workspaceOpener;
};

} // namespace sorvella

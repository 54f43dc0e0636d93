/*
 * Maps each sidebar section to a newly built screen and names it after the section. The
 * applications screen is put together here from a filter bar and a table, which share no direct
 * link and are both given the same AppState; the other screens are single views.
 */
#include "ui/main/SectionScreens.h"

#include "state/AppState.h"
#include "ui/library/IconLibraryView.h"
#include "ui/main/AppListView.h"
#include "ui/main/FilterBarView.h"
#include "ui/reapply/ReapplyView.h"
#include "ui/settings/SettingsView.h"
#include "ui/themes/ThemeBrowserView.h"

#include <QVBoxLayout>
#include <QWidget>

namespace sorvella {

namespace {

// The status filter over the application table.
QWidget *applicationsScreen(AppState *state, QWidget *parent)
{
    auto *screen = new QWidget(parent);
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FilterBarView(state, screen));
    // The stretch of 1 gives the table the height that the filter bar leaves.
    column->addWidget(new AppListView(state, screen), 1);
    return screen;
}

} // namespace

QWidget *makeSectionScreen(SidebarSection section, AppState *state, QWidget *parent)
{
    QWidget *screen = nullptr;
    switch (section) {
    case SidebarSection::apps:
        screen = applicationsScreen(state, parent);
        break;
    case SidebarSection::themes:
        screen = new ThemeBrowserView(state, parent);
        break;
    case SidebarSection::library:
        screen = new IconLibraryView(state, parent);
        break;
    case SidebarSection::reapply:
        screen = new ReapplyView(state, parent);
        break;
    case SidebarSection::settings:
        screen = new SettingsView(state, parent);
        break;
    }
    // Every section needs a case above, because screen starts as null and is dereferenced here.
    screen->setObjectName(QStringLiteral("sectionScreen.") + rawText(section));
    return screen;
}

} // namespace sorvella

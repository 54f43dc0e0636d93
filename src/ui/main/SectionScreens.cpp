#include "ui/main/SectionScreens.h"

#include "state/AppState.h"
#include "ui/kit/EmptyStateView.h"

#include <QWidget>

namespace sorvella {

namespace {

QWidget *notBuiltYet(SidebarSection section, QWidget *parent)
{
    auto *screen = new EmptyStateView(title(section), QStringLiteral("这一部分尚未完成。"), parent);
    screen->setObjectName(QStringLiteral("sectionScreen.") + rawText(section));
    return screen;
}

} // namespace

QWidget *makeSectionScreen(SidebarSection section, AppState *state, QWidget *parent)
{
    Q_UNUSED(state);
    return notBuiltYet(section, parent);
}

QWidget *makeDetailColumn(AppState *state, QWidget *parent)
{
    Q_UNUSED(state);
    auto *column = new EmptyStateView(QStringLiteral("应用详情"), QStringLiteral("这一部分尚未完成。"), parent);
    column->setObjectName(QStringLiteral("detailColumn"));
    return column;
}

} // namespace sorvella

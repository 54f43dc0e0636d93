/*
 * Stacks the header over one screen and swaps that screen when the selected section changes. Only
 * the current screen exists, so whatever a screen's widgets hold is gone once another section is
 * shown.
 */
#include "ui/main/MainWorkspaceView.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/main/HeaderView.h"
#include "ui/main/SectionScreens.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

MainWorkspaceView::MainWorkspaceView(AppState *state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("workspace"));
    setMinimumWidth(minimumColumnWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new HeaderView(m_state, this);
    m_column->addWidget(m_header);

    connect(m_state, &AppState::selectedSectionChanged, this, &MainWorkspaceView::showSection);
    showSection();
}

void MainWorkspaceView::showSection()
{
    // The state notifies on every assignment; only a real change replaces the screen.
    const SidebarSection section = m_state->selectedSection();
    // On the first call there is no screen yet, so one is built whatever m_shownSection holds.
    if (m_screen && m_shownSection == section)
        return;
    // The old screen leaves the layout as it is deleted, so the new one takes its place below the
    // header.
    delete m_screen.data();
    m_shownSection = section;
    m_screen = makeSectionScreen(section, m_state, this);
    m_column->addWidget(m_screen, 1);
}

void MainWorkspaceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::panel());
}

} // namespace sorvella

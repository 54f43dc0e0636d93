/*
 * Sets up a scroll area around a content widget whose column the screen fills through stack().
 */
#include "ui/kit/ScrollingScreen.h"

#include <QVBoxLayout>

namespace sorvella {

ScrollingScreen::ScrollingScreen(QWidget *parent)
    : VerticalScrollArea(nullptr, parent)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenContent"));
    m_stack = new QVBoxLayout(content);
    m_stack->setContentsMargins(18, 18, 18, 18);
    m_stack->setSpacing(14);
    setContent(content);
}

void ScrollingScreen::finishStack()
{
    // Call this after the last part is added: anything appended later would land below the
    // stretch.
    m_stack->addStretch(1);
}

} // namespace sorvella

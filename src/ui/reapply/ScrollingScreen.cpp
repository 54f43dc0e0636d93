#include "ui/reapply/ScrollingScreen.h"

#include <QVBoxLayout>

namespace sorvella {

ScrollingScreen::ScrollingScreen(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenContent"));
    m_stack = new QVBoxLayout(content);
    m_stack->setContentsMargins(18, 18, 18, 18);
    m_stack->setSpacing(14);
    setWidget(content);
    // The scroll area fills what it is given; this screen has no fill of its own.
    content->setAutoFillBackground(false);
}

void ScrollingScreen::finishStack()
{
    m_stack->addStretch(1);
}

} // namespace sorvella

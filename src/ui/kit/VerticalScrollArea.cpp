#include "ui/kit/VerticalScrollArea.h"

namespace sorvella {

VerticalScrollArea::VerticalScrollArea(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    if (content)
        setContent(content);
}

void VerticalScrollArea::setContent(QWidget *content)
{
    setWidget(content);
    // The scroll area turns on the fill of the widget it is given.
    content->setAutoFillBackground(false);
}

} // namespace sorvella

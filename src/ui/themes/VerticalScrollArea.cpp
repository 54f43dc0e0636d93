/*
 * Wraps a content widget in a new QScrollArea that keeps it at the viewport's width; the area
 * takes ownership of the content.
 */
#include "ui/themes/VerticalScrollArea.h"

#include <QScrollArea>

namespace sorvella {

QScrollArea *verticalScrollArea(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

} // namespace sorvella

#pragma once

class QScrollArea;
class QWidget;

namespace sorvella {

// A frameless vertical scroll view over content that takes the view's width;
// it has no background, so the surface behind it shows through.
QScrollArea *verticalScrollArea(QWidget *content, QWidget *parent = nullptr);

} // namespace sorvella

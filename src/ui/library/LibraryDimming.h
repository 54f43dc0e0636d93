#pragma once

class QWidget;

namespace sorvella {

// The button styles draw no disabled look, so the library's buttons show a
// disabled state by drawing themselves at half opacity.
void setEnabledOrDimmed(QWidget *widget, bool enabled);

// The opacity the widget is drawn at: 0.5 while dimmed, else 1.
double drawnOpacity(const QWidget *widget);

} // namespace sorvella

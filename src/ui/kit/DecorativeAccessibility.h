#pragma once

class QWidget;

namespace sorvella {

// Marks a widget that only decorates (a symbol, swatches, a spinner beside
// its own text) so assistive technology reads it as a picture, not as a
// nameless control.
void markDecorative(QWidget *widget);

} // namespace sorvella

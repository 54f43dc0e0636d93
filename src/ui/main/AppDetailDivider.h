#pragma once

class QWidget;

namespace sorvella {

// The thin horizontal rule between the sections of a pane or sheet.
QWidget *makeDivider(QWidget *parent = nullptr);

} // namespace sorvella

#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace sorvella {

// An alert or confirmation with a bold title over its message, both shown
// as plain text: messages carry names, paths and error texts from outside.
// The caller adds the buttons and opens it.
QMessageBox *makePlainMessageBox(const QString &title, const QString &message, QWidget *parent);

} // namespace sorvella

#pragma once

class QApplication;

namespace sorvella {

// What the process sets once before the window: names, the interface font,
// Qt's own Simplified Chinese texts for the standard dialogs, the image size
// limit and the application icon.
void prepareApplication(QApplication &application);

} // namespace sorvella

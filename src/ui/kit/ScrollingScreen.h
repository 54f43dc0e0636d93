#pragma once

#include "ui/kit/VerticalScrollArea.h"

class QVBoxLayout;

namespace sorvella {

// A section screen's frame: a vertically scrolling column with no fill of its
// own (the workspace shows through), its content stacked at the leading edge,
// 14 apart and 18 in from every side, the inset scrolling with the content.
class ScrollingScreen : public VerticalScrollArea
{
    Q_OBJECT

public:
    explicit ScrollingScreen(QWidget *parent = nullptr);

    // The content stack; the screen adds its parts to it.
    QVBoxLayout *stack() const { return m_stack; }
    // Ends the stack, so its parts stay at the top of a tall screen.
    void finishStack();

private:
    QVBoxLayout *m_stack;
};

} // namespace sorvella

#include "ui/main/KeptFocus.h"

#include <QApplication>

namespace sorvella {

void KeptFocus::keep(const QList<QWidget *> &windows)
{
    m_widgets.clear();
    const auto add = [this](QWidget *widget) {
        if (widget && !m_widgets.contains(widget))
            m_widgets.append(widget);
    };
    for (QWidget *window : windows) {
        if (window)
            add(window->focusWidget());
    }
    // Last, so that it is given back last and keeps the keyboard.
    add(QApplication::focusWidget());
}

void KeptFocus::giveBack()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets)) {
        // As when the window is active again: a ring shown before shows again.
        if (widget && widget->isVisible() && widget->isEnabled())
            widget->setFocus(Qt::ActiveWindowFocusReason);
    }
    m_widgets.clear();
}

} // namespace sorvella

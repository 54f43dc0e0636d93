#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace sorvella {

// Disabling the widget that has the focus takes the focus away for good; this
// remembers who had it and gives it back once the widgets take input again.
class KeptFocus final
{
public:
    // Remembers the keyboard focus and the focus of each window given, whether
    // that window is active or not. Forgets what it held before.
    void keep(const QList<QWidget *> &windows);
    // Gives the focus back to each remembered widget that is still there,
    // shown and enabled; a widget of an inactive window gets it when that
    // window is active again.
    void giveBack();

private:
    QList<QPointer<QWidget>> m_widgets;
};

} // namespace sorvella

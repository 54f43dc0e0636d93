#pragma once

#include <QString>

#include <functional>

namespace sorvella {

// One button of a settings group: its text, what pressing it does, and the
// object name the button carries.
struct SettingsAction
{
    QString title;
    std::function<void()> action;
    QString objectName;
};

} // namespace sorvella

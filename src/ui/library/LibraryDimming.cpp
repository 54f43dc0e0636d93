#include "ui/library/LibraryDimming.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace sorvella {

namespace {

constexpr double dimmedOpacity = 0.5;

} // namespace

void setEnabledOrDimmed(QWidget *widget, bool enabled)
{
    widget->setEnabled(enabled);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        if (enabled)
            return;
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1.0 : dimmedOpacity);
    // An idle effect still renders through an offscreen layer; switch it off at full opacity.
    effect->setEnabled(!enabled);
}

double drawnOpacity(const QWidget *widget)
{
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(widget->graphicsEffect());
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

} // namespace sorvella

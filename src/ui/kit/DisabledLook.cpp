#include "ui/kit/DisabledLook.h"

#include "ui/kit/DesignToken.h"

#include <QGraphicsOpacityEffect>
#include <QList>
#include <QWidget>

namespace sorvella {

namespace {

// A window's own fill is drawn on its backing store with nothing beneath it
// to show through, so the effect goes on what it holds instead.
QList<QWidget *> layersOf(QWidget *region)
{
    if (!region->isWindow())
        return {region};
    QList<QWidget *> layers;
    for (QWidget *child : region->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            layers.append(child);
    }
    return layers;
}

bool isDimmed(const QWidget *layer)
{
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(layer->graphicsEffect());
    return effect && effect->opacity() == DesignToken::disabledOpacity();
}

} // namespace

void DisabledLook::setShown(QWidget *region, bool shown)
{
    for (QWidget *layer : layersOf(region)) {
        if (shown == isDimmed(layer))
            continue;
        if (shown) {
            auto *effect = new QGraphicsOpacityEffect(layer);
            effect->setOpacity(DesignToken::disabledOpacity());
            layer->setGraphicsEffect(effect);
        } else {
            layer->setGraphicsEffect(nullptr);
        }
    }
}

} // namespace sorvella

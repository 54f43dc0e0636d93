/*
 * Flags widgets with a dynamic property that an accessibility factory looks up. Flagged widgets
 * get a Graphic interface; for others the factory returns null, which leaves them to Qt's
 * remaining factories.
 */
#include "ui/kit/DecorativeAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace sorvella {

namespace {

const char decorativeProperty[] = "sorvellaDecorative";

QAccessibleInterface *decorativeInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->property(decorativeProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Graphic);
}

} // namespace

void markDecorative(QWidget *widget)
{
    // The static's initializer runs once, so later calls don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(decorativeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(decorativeProperty, true);
}

} // namespace sorvella

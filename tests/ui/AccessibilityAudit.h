#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

namespace sorvella::testing {

// What a screen reader would find nameless: every visible control or text in
// the accessibility tree below the widget that carries neither a name nor a
// description. Containers with children are walked, not judged; hairlines and
// pictures are left alone. Each entry names the object so a failure says where.
inline QStringList namelessAccessibleItems(QWidget *root)
{
    QStringList nameless;
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(root);
    if (!top)
        return {QStringLiteral("no accessible interface for the root")};

    std::vector<std::pair<QAccessibleInterface *, int>> pending{{top, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node || !node->isValid() || node->state().invisible || depth > 64)
            continue;
        const int children = node->childCount();
        for (int i = 0; i < children; ++i)
            pending.emplace_back(node->child(i), depth + 1);

        const QAccessible::Role role = node->role();
        const QRect area = node->rect();
        const bool hairline = area.width() <= 2 || area.height() <= 2;
        const bool picture = role == QAccessible::Graphic || role == QAccessible::Animation
            || role == QAccessible::Separator || role == QAccessible::Indicator;
        const bool container = children > 0 && role != QAccessible::Button && role != QAccessible::ComboBox;
        if (hairline || picture || container || role == QAccessible::ScrollBar)
            continue;
        if (!node->text(QAccessible::Name).trimmed().isEmpty()
            || !node->text(QAccessible::Description).trimmed().isEmpty())
            continue;
        const QObject *object = node->object();
        nameless << QStringLiteral("%1 '%2' (role %3)")
                        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
                             object ? object->objectName() : QString(),
                             QString::number(int(role), 16));
    }
    return nameless;
}

} // namespace sorvella::testing

/*
 * Builds a settings panel with a title and subtitle over a grid of buttons, one for each action.
 * The constructor works in two passes: it first makes the buttons and measures the widest, then
 * creates the grid, which takes its column width on construction, and adds them. After that only
 * painting is left, where paintEvent draws the bordered panel behind the children.
 */
#include "ui/settings/SettingsActionGroup.h"

#include "ui/kit/AdaptiveGridLayout.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

SettingsActionGroup::SettingsActionGroup(const QString &title, const QString &subtitle,
                                         const QList<SettingsAction> &actions, QWidget *parent)
    : QWidget(parent)
{
    auto *titleLabel = new ElidedLabel(title, systemFont(14, QFont::Bold), {}, 0);
    titleLabel->setObjectName(QStringLiteral("settingsGroupTitle"));
    auto *subtitleLabel = new ElidedLabel(subtitle, systemFont(12), DesignToken::muted(), 0);
    subtitleLabel->setObjectName(QStringLiteral("settingsGroupSubtitle"));
    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(3);
    heading->addWidget(titleLabel);
    heading->addWidget(subtitleLabel);

    // Stays 0 when there are no actions, so the minimum column width applies; otherwise a button
    // wider than that minimum sets the width.
    int widestButton = 0;
    for (const SettingsAction &entry : actions) {
        auto *button = new StyledButton(SecondaryButtonStyle(), entry.title);
        button->setObjectName(entry.objectName);
        // The connection holds its own copy of the action, so the caller's list need not outlive
        // the constructor. The action must be set, since calling an empty std::function throws.
        connect(button, &QPushButton::clicked, this, entry.action);
        widestButton = qMax(widestButton, button->sizeHint().width());
        m_buttons.append(button);
    }
    // A label wider than the usual column widens the columns rather than being cut.
    auto *grid = new AdaptiveGridLayout(qMax(minimumColumnWidth, widestButton));
    grid->setColumnSpacing(8);
    grid->setRowSpacing(8);
    grid->setCellAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The buttons were made without a parent and get this widget as theirs once the grid has
    // joined the stack below.
    for (StyledButton *button : std::as_const(m_buttons))
        grid->addWidget(button);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(10);
    stack->addLayout(heading);
    stack->addLayout(grid);
}

void SettingsActionGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella

/*
 * Stacks a symbol and two wrapping labels in a column, with equal stretches above and below that
 * keep the group centred vertically. The labels hold the only copy of the texts: the getters read
 * from them, and setTexts() replaces the words in place without rebuilding the column.
 */
#include "ui/kit/EmptyStateView.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"

#include <QVBoxLayout>

namespace sorvella {

// The labels start without a parent; adding them to the column, which is installed on this widget,
// makes them its children and so hands over ownership.
EmptyStateView::EmptyStateView(const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_title(new ElidedLabel(title, systemFont(16, QFont::Bold), {}, 0))
    , m_message(new ElidedLabel(message, systemFont(13), DesignToken::muted(), 0))
{
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    auto *symbol = new SymbolLabel(QStringLiteral("square.grid.2x2"), 30, DesignToken::primary());
    symbol->setObjectName(QStringLiteral("emptyStateSymbol"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    // ElidedLabel draws from its own left edge, so the text looks centred only because the
    // alignment keeps the label at its hinted width when there is room.
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addWidget(m_message, 0, Qt::AlignHCenter);
    column->addStretch(1);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString EmptyStateView::title() const
{
    return m_title->text();
}

QString EmptyStateView::message() const
{
    return m_message->text();
}

void EmptyStateView::setTexts(const QString &title, const QString &message)
{
    m_title->setText(title);
    m_message->setText(message);
}

} // namespace sorvella

/*
 * Builds a clickable card for one icon theme: swatches beside name and subtitle, a row of three
 * counts, and two buttons. The constructor creates the whole tree of children; setSelected() later
 * changes just the flag that paintEvent() turns into fill and border. The buttons run their own
 * actions, while a left press and release on the rest of the card runs the select action.
 */
#include "ui/kit/ThemeCard.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// The row and its widgets have no parent yet. They get one when the caller's layouts reach the
// card's own column, so the returned layout has to be added to one.
QLayout *countLabel(const QString &symbolName, int count, const QString &objectName)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolLabel(symbolName, 12, DesignToken::muted()), 0, Qt::AlignVCenter);
    auto *number = new ElidedLabel(QString::number(count), systemFont(12, QFont::DemiBold), DesignToken::muted());
    number->setObjectName(objectName);
    row->addWidget(number, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

ThemeCard::ThemeCard(const IconTheme &theme, int matchedCount, int realAssetCount, bool isSelected, Action onSelect,
                     Action onApply, Action onExport, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_matchedCount(matchedCount)
    , m_realAssetCount(realAssetCount)
    , m_isSelected(isSelected)
    , m_onSelect(std::move(onSelect))
    , m_onApply(std::move(onApply))
    , m_onExport(std::move(onExport))
{
    auto *swatches = new ThemeSwatches(theme.id);
    swatches->setObjectName(QStringLiteral("themeSwatches"));
    swatches->setFixedSize(64, 64);
    auto *name = new ElidedLabel(theme.name, systemFont(15, QFont::Bold));
    name->setObjectName(QStringLiteral("themeName"));
    auto *subtitle = new ElidedLabel(theme.subtitle, systemFont(12), DesignToken::muted(), 2);
    subtitle->setObjectName(QStringLiteral("themeSubtitle"));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(name);
    texts->addWidget(subtitle);
    // Takes the spare height, so name and subtitle stay at the top beside the swatches.
    texts->addStretch(1);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    titleRow->addWidget(swatches, 0, Qt::AlignTop);
    titleRow->addLayout(texts, 1);

    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(0, 0, 0, 0);
    counts->setSpacing(8);
    counts->addLayout(countLabel(QStringLiteral("macwindow"), matchedCount, QStringLiteral("matchedCount")));
    counts->addLayout(countLabel(QStringLiteral("checkmark.circle"), realAssetCount, QStringLiteral("realAssetCount")));
    counts->addLayout(countLabel(QStringLiteral("exclamationmark.triangle"), missingAssetCount(),
                                 QStringLiteral("missingAssetCount")));
    counts->addStretch(1);

    auto *apply = new StyledButton(PrimaryButtonStyle(), QStringLiteral("应用主题"));
    apply->setObjectName(QStringLiteral("applyButton"));
    // An empty action makes the click do nothing. With the card as context, the connection ends
    // when the card is destroyed.
    connect(apply, &QPushButton::clicked, this, [this] {
        if (m_onApply)
            m_onApply();
    });
    auto *exportButton = new StyledButton(SecondaryButtonStyle(), QStringLiteral("导出"));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (m_onExport)
            m_onExport();
    });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(apply, 0, Qt::AlignVCenter);
    buttons->addWidget(exportButton, 0, Qt::AlignVCenter);
    buttons->addStretch(1);

    // Constructed on the card, this layout makes the widgets in the layouts added to it children
    // of the card, which then owns them.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addLayout(titleRow);
    column->addLayout(counts);
    column->addLayout(buttons);

    // Not fixed in height: the subtitle's second line needs room when the card is narrow.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Equal stretch lets cards side by side in a row share its width evenly.
    policy.setHorizontalStretch(1);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ThemeCard::setSelected(bool selected)
{
    // Does not run the select action; deselecting another card is up to the caller.
    m_isSelected = selected;
    update();
}

QColor ThemeCard::fillColor() const
{
    if (!m_isSelected)
        return DesignToken::panel();
    QColor fill = DesignToken::primaryWeak();
    // Sets the alpha outright; it does not multiply one the token already has.
    fill.setAlphaF(0.72f);
    return fill;
}

QColor ThemeCard::borderColor() const
{
    if (!m_isSelected)
        return DesignToken::line();
    QColor border = DesignToken::primary();
    border.setAlphaF(0.65f);
    return border;
}

void ThemeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), cornerRadius, fillColor(), borderColor());
}

void ThemeCard::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to the base class, which leaves the event unaccepted so it can reach the
    // parent.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedInside = true;
    // Accepting the press makes Qt send the matching release here as well, even if the pointer has
    // left the card.
    event->accept();
}

void ThemeCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a left press that the card itself took.
    if (event->button() != Qt::LeftButton || !m_pressedInside) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Flag and event are settled before the action, so nothing here touches the card after it has
    // run. A release outside the card just clears the flag.
    m_pressedInside = false;
    event->accept();
    // Children that take no clicks (texts, swatches) pass theirs up to here.
    if (rect().contains(event->position().toPoint()) && m_onSelect)
        m_onSelect();
}

} // namespace sorvella

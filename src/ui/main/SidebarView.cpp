/*
 * Paints the left column and its section rows, and keeps the highlight in step with AppState. A
 * click on a row only changes the selected section in the state; the state's signal then makes the
 * view go over its rows and mark the one that matches. The rows draw themselves from that mark and
 * hold no selection logic of their own.
 */
#include "ui/main/SidebarView.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/Symbol.h"
#include "ui/kit/SymbolTile.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

constexpr int rowPadding = 10;
constexpr qreal rowRadius = 7;
constexpr qreal rowSymbolSize = 15;
constexpr int symbolToTitle = 8;

} // namespace

SidebarRow::SidebarRow(SidebarSection section, QWidget *parent)
    : QPushButton(title(section), parent), m_section(section)
{
    setObjectName(QStringLiteral("sidebar.") + rawText(section));
    setFont(systemFont(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tab reaches the row, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(this, rowRadius);
}

void SidebarRow::setSelected(bool selected)
{
    // showSelection calls this on all rows at each change, so only those whose mark differs are
    // repainted.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize SidebarRow::sizeHint() const
{
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(text());
    // Without the title the width is 2 * 10 + 15 + 8 = 43; the terms match the boxes laid out in
    // paintEvent and must change with them.
    return QSize(2 * rowPadding + int(rowSymbolSize) + symbolToTitle + titleWidth, rowHeight);
}

QSize SidebarRow::minimumSizeHint() const
{
    // Leaves out the symbol and title, so a long title cannot force the row wider; paintEvent
    // elides it instead.
    return QSize(2 * rowPadding, rowHeight);
}

// Replaces the button's own painting entirely, so QPushButton's frame and label are not drawn.
void SidebarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected)
        painter.fillPath(Shapes::roundedRect(rect(), rowRadius), DesignToken::primaryWeak());

    const QColor colour = m_selected ? DesignToken::primaryText() : DesignToken::text();
    const QRectF symbolBox(rowPadding, (height() - rowSymbolSize) / 2, rowSymbolSize, rowSymbolSize);
    Symbol::paint(painter, symbolBox, symbolName(m_section), rowSymbolSize, colour);

    // The symbol ends at 10 + 15 = 25, so the title starts at 33. In a row 196 wide it gets 196 -
    // 25 - 8 - 10 = 153.
    const QRect titleBox(int(symbolBox.right()) + symbolToTitle, 0,
                         width() - int(symbolBox.right()) - symbolToTitle - rowPadding, height());
    painter.setFont(font());
    painter.setPen(colour);
    const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, titleBox.width());
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

SidebarView::SidebarView(AppState *state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(columnWidth);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(16);

    auto *header = new QWidget(this);
    header->setFixedHeight(44);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 8, 0);
    headerRow->setSpacing(10);
    // The product's mark: a plus over a stack on a primary-coloured tile.
    headerRow->addWidget(new SymbolTile(QStringLiteral("plus.square.on.square"), 14, 28, StandardColor::white(),
                                        DesignToken::primary(), 7, header));
    auto *productName = new QLabel(QStringLiteral("Sorvella"), header);
    productName->setObjectName(QStringLiteral("sidebarProductName"));
    productName->setTextFormat(Qt::PlainText);
    productName->setFont(systemFont(15, QFont::Bold));
    headerRow->addWidget(productName);
    headerRow->addStretch(1);
    column->addWidget(header);

    auto *list = new QVBoxLayout;
    list->setSpacing(4);
    for (SidebarSection section : allCases<SidebarSection>()) {
        auto *row = new SidebarRow(section, this);
        connect(row, &QPushButton::clicked, this, [this, section] {
            // The highlight is not touched here; it moves when the state reports the change.
            if (m_state->selectedSection() != section)
                m_state->setSelectedSection(section);
        });
        m_rows.insert(section, row);
        list->addWidget(row);
    }
    column->addLayout(list);
    column->addStretch(1);

    connect(m_state, &AppState::selectedSectionChanged, this, &SidebarView::showSelection);
    // The signal reports later changes only, so the first highlight is set by hand, once the rows
    // are in m_rows.
    showSelection();
}

void SidebarView::showSelection()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setSelected(it.key() == m_state->selectedSection());
}

void SidebarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::sidebar());
    // A one-pixel line down the right edge, painted over the background.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), DesignToken::line());
}

} // namespace sorvella

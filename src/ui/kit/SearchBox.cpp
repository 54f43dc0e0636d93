/*
 * Lays out a symbol and a line edit in one row and paints the panel behind them. The line edit has
 * no frame or background of its own, so the two read as one field. It also holds the text, which
 * callers reach through lineEdit() or showText.
 */
#include "ui/kit/SearchBox.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace sorvella {

namespace {

constexpr qreal boxRadius = 7.0;
constexpr int boxHeight = 34;

} // namespace

SearchBox::SearchBox(const QString &placeholder, qreal symbolSize, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    auto *glass = new SymbolLabel(QStringLiteral("magnifyingglass"), symbolSize, DesignToken::muted(), this);

    m_edit->setPlaceholderText(placeholder);
    // The placeholder also names the field for assistive technology.
    m_edit->setAccessibleName(placeholder);
    m_edit->setFrame(false);
    m_edit->setFont(systemFont(defaultSystemFontSize));
    // A transparent background lets the panel from paintEvent show through.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    row->addWidget(glass, 0, Qt::AlignVCenter);
    row->addWidget(m_edit, 1, Qt::AlignVCenter);
    setFixedHeight(boxHeight);
}

void SearchBox::addTrailingWidget(QWidget *widget)
{
    // The base QLayout::addWidget takes no alignment, so it is set afterwards. Widgets line up
    // after the edit in the order of the calls.
    layout()->addWidget(widget);
    layout()->setAlignment(widget, Qt::AlignVCenter);
}

void SearchBox::showText(const QString &text)
{
    // QLineEdit::setText moves the cursor to the end and clears the undo history, even for an
    // equal text.
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void SearchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shapes::paintPanel(painter, QRectF(rect()), boxRadius, DesignToken::panelAlt(), DesignToken::line());
}

} // namespace sorvella

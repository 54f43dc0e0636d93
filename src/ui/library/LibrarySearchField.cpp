#include "ui/library/LibrarySearchField.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbol.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr qreal fieldRadius = 7.0;

} // namespace

LibrarySearchField::LibrarySearchField(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_edit(new QLineEdit)
    , m_clear(new QToolButton)
{
    setObjectName(u"librarySearchBox"_s);
    auto *symbol = new SymbolLabel(u"magnifyingglass"_s, defaultSystemFontSize, DesignToken::muted());

    m_edit->setObjectName(u"librarySearchField"_s);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(u"搜索图标名称或文件名"_s);
    m_edit->setAccessibleName(u"搜索图标名称或文件名"_s);
    m_edit->setFont(systemFont(defaultSystemFontSize));
    QPalette transparent = m_edit->palette();
    transparent.setColor(QPalette::Base, DesignToken::panelAlt());
    m_edit->setPalette(transparent);

    m_clear->setObjectName(u"libraryClearSearchButton"_s);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(Symbol::icon(u"xmark.circle.fill"_s, defaultSystemFontSize, DesignToken::muted()));
    m_clear->setToolTip(u"清空搜索"_s);
    m_clear->setAccessibleName(u"清空搜索"_s);
    // Clearing leaves the focus in the field.
    m_clear->setFocusPolicy(Qt::NoFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_edit, 1, Qt::AlignVCenter);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);

    setFixedHeight(34);
    setMinimumWidth(220);
    setMaximumWidth(320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_edit, &QLineEdit::textEdited, m_state, &AppState::setLibrarySearchText);
    connect(m_clear, &QToolButton::clicked, m_state, [this] { m_state->setLibrarySearchText(QString()); });
    connect(m_state, &AppState::librarySearchTextChanged, this, &LibrarySearchField::showStateText);
    showStateText();
}

void LibrarySearchField::showStateText()
{
    const QString text = m_state->librarySearchText();
    // Only a change from elsewhere is written back, so typing keeps its cursor.
    if (m_edit->text() != text)
        m_edit->setText(text);
    m_clear->setVisible(!text.isEmpty());
}

void LibrarySearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), fieldRadius, DesignToken::panelAlt(), DesignToken::line());
}

} // namespace sorvella

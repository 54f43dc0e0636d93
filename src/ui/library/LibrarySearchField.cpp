/*
 * Keeps a search box and the state's search text in step. Typing and the clear button both write
 * to the state, and its change signal makes showStateText() update the field and the button. The
 * text is therefore cleared by way of the state, not directly in the field.
 */
#include "ui/library/LibrarySearchField.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Symbol.h"
#include "ui/kit/SystemFont.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace sorvella {

LibrarySearchField::LibrarySearchField(AppState *state, QWidget *parent)
    : SearchBox(u"搜索图标名称或文件名"_s, defaultSystemFontSize, parent)
    , m_state(state)
    , m_clear(new QToolButton)
{
    setObjectName(u"librarySearchBox"_s);
    lineEdit()->setObjectName(u"librarySearchField"_s);

    m_clear->setObjectName(u"libraryClearSearchButton"_s);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(Symbol::icon(u"xmark.circle.fill"_s, defaultSystemFontSize, DesignToken::muted()));
    m_clear->setToolTip(u"清空搜索"_s);
    m_clear->setAccessibleName(u"清空搜索"_s);
    // Clearing leaves the focus in the field.
    m_clear->setFocusPolicy(Qt::NoFocus);

    addTrailingWidget(m_clear);

    setMinimumWidth(220);
    setMaximumWidth(320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The textEdited signal reports only the user's edits. With textChanged, text put in by
    // showStateText() would be written back to the state.
    connect(lineEdit(), &QLineEdit::textEdited, m_state, &AppState::setLibrarySearchText);
    connect(m_clear, &QToolButton::clicked, m_state, [this] { m_state->setLibrarySearchText(QString()); });
    connect(m_state, &AppState::librarySearchTextChanged, this, &LibrarySearchField::showStateText);
    // The signal covers later changes only, so a search text already in the state is shown here.
    showStateText();
}

void LibrarySearchField::showStateText()
{
    const QString text = m_state->librarySearchText();
    showText(text);
    // With no text there is nothing to clear, so the button is visible only while the search is
    // non-empty.
    m_clear->setVisible(!text.isEmpty());
}

} // namespace sorvella

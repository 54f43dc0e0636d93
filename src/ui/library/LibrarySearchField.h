#pragma once

#include "ui/kit/SearchBox.h"

class QLineEdit;
class QToolButton;

namespace sorvella {

class AppState;

// The library search box, bound both ways to the state's library search
// text: each edit is written at once, and a change from elsewhere is shown
// without taking the focus or moving the cursor of someone typing.
class LibrarySearchField : public SearchBox
{
    Q_OBJECT

public:
    explicit LibrarySearchField(AppState *state, QWidget *parent = nullptr);

    QToolButton *clearButton() const { return m_clear; }

private:
    void showStateText();

    AppState *m_state;
    QToolButton *m_clear;
};

} // namespace sorvella

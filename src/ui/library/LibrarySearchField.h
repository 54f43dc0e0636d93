#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace sorvella {

class AppState;

// The library search box, bound both ways to the state's library search
// text: each edit is written at once, and a change from elsewhere is shown
// without taking the focus or moving the cursor of someone typing.
class LibrarySearchField : public QWidget
{
    Q_OBJECT

public:
    explicit LibrarySearchField(AppState *state, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showStateText();

    AppState *m_state;
    QLineEdit *m_edit;
    QToolButton *m_clear;
};

} // namespace sorvella

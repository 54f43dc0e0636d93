#pragma once

#include "ui/library/EmptyLibraryKind.h"

#include <QWidget>

namespace sorvella {

class AppState;
class StyledButton;

// What the library screen shows in place of the grid: a tile, a title, a
// message and the one action that leads on (import, or clear the search).
class EmptyLibraryView : public QWidget
{
    Q_OBJECT

public:
    EmptyLibraryView(AppState *state, EmptyLibraryKind kind, QWidget *parent = nullptr);

    EmptyLibraryKind kind() const { return m_kind; }
    QString title() const;
    QString message() const;
    StyledButton *button() const { return m_button; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    EmptyLibraryKind m_kind;
    QWidget *m_column;
    StyledButton *m_button;
};

} // namespace sorvella

#pragma once

#include <QToolButton>

class QMenu;

namespace sorvella {

class AppState;

// Picks the application that library icons are applied to: a borderless
// button naming the selected application, whose menu lists the scanned
// applications by name (the first 60, then a note on the rest). The menu is
// built afresh each time it opens.
class LibraryTargetMenuButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int listedLimit = 60;
    static constexpr int maximumButtonWidth = 220;

    explicit LibraryTargetMenuButton(AppState *state, QWidget *parent = nullptr);

    QMenu *targetMenu() const { return m_menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildMenu();
    void showSelectedApp();
    qreal naturalLabelWidth() const;

    AppState *m_state;
    QMenu *m_menu;
};

} // namespace sorvella

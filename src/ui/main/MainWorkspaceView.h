#pragma once

#include "model/SidebarSection.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace sorvella {

class AppState;
class HeaderView;

// The centre column: the header over the screen of the selected section.
// A change of section deletes the screen left and builds the new one, so
// what that screen held for itself starts fresh.
class MainWorkspaceView : public QWidget
{
    Q_OBJECT

public:
    explicit MainWorkspaceView(AppState *state, QWidget *parent = nullptr);

    static constexpr int minimumColumnWidth = 520;

    HeaderView *header() const { return m_header; }
    QWidget *screen() const { return m_screen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showSection();

    AppState *m_state;
    HeaderView *m_header;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_screen;
    SidebarSection m_shownSection = SidebarSection::apps;
};

} // namespace sorvella

#pragma once

#include "model/SidebarSection.h"

#include <QMap>
#include <QPushButton>
#include <QWidget>

namespace sorvella {

class AppState;

// One section of the sidebar: its symbol and title, highlighted while it is
// the shown section. The whole row is the button.
class SidebarRow : public QPushButton
{
    Q_OBJECT

public:
    explicit SidebarRow(SidebarSection section, QWidget *parent = nullptr);

    SidebarSection section() const { return m_section; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    static constexpr int rowHeight = 38;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SidebarSection m_section;
    bool m_selected = false;
};

// The left column: the product's name and the list of sections.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarView(AppState *state, QWidget *parent = nullptr);

    static constexpr int columnWidth = 224;

    SidebarRow *row(SidebarSection section) const { return m_rows.value(section); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showSelection();

    AppState *m_state;
    QMap<SidebarSection, SidebarRow *> m_rows;
};

} // namespace sorvella

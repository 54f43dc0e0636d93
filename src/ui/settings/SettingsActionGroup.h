#pragma once

#include "ui/settings/SettingsAction.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace sorvella {

class StyledButton;

// A titled panel of action buttons in a grid of columns at least 132 wide
// (and as wide as the widest button), each button at its natural size at the
// leading edge of its cell.
class SettingsActionGroup : public QWidget
{
    Q_OBJECT

public:
    SettingsActionGroup(const QString &title, const QString &subtitle, const QList<SettingsAction> &actions,
                        QWidget *parent = nullptr);

    QList<StyledButton *> buttons() const { return m_buttons; }

    static constexpr int minimumColumnWidth = 132;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<StyledButton *> m_buttons;
};

} // namespace sorvella

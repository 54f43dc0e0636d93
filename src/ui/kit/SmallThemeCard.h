#pragma once

#include "model/IconTheme.h"

#include <QWidget>

namespace sorvella {

// A compact tile: the theme's swatches, its name and how many applications it
// covers. It takes the width offered and reacts to no click.
class SmallThemeCard : public QWidget
{
    Q_OBJECT

public:
    explicit SmallThemeCard(const IconTheme &theme, QWidget *parent = nullptr);

    const IconTheme &theme() const { return m_theme; }
    static QString coverageCaption(const IconTheme &theme);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconTheme m_theme;
};

} // namespace sorvella

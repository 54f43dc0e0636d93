#pragma once

#include "model/IconTheme.h"

#include <QWidget>

#include <functional>

namespace sorvella {

class ElidedLabel;
class StyledButton;

// The selectable entry of the theme list: swatches, name and subtitle, three
// counts and the apply and export buttons. A click anywhere outside the
// buttons selects; selection is shown only as the caller passes it.
class ThemeCard : public QWidget
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    ThemeCard(const IconTheme &theme, int matchedCount, int realAssetCount, bool isSelected, Action onSelect,
              Action onApply, Action onExport, QWidget *parent = nullptr);

    const IconTheme &theme() const { return m_theme; }
    int matchedCount() const { return m_matchedCount; }
    int realAssetCount() const { return m_realAssetCount; }
    // Supported applications still without an icon file of the theme.
    int missingAssetCount() const { return qMax(m_matchedCount - m_realAssetCount, 0); }
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);

    static constexpr qreal cornerRadius = 10.0;
    QColor fillColor() const;
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    IconTheme m_theme;
    int m_matchedCount;
    int m_realAssetCount;
    bool m_isSelected;
    Action m_onSelect;
    Action m_onApply;
    Action m_onExport;
    bool m_pressedInside = false;
};

} // namespace sorvella

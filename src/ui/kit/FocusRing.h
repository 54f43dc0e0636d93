#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <optional>

class QPainter;
class QWidget;

namespace sorvella {

// The ring that shows which control has the keyboard focus, as this desktop
// draws none by itself: 2 points wide, the accent colour at reduced opacity,
// just outside the control's rounded shape. It shows only while the focus
// came from the keyboard (Tab, Shift+Tab, a shortcut), not after a click, and
// comes back with the focus when the window is active again.
class FocusRing final : public QObject
{
    Q_OBJECT

public:
    ~FocusRing() override;

    static constexpr qreal width = 2.0;
    static constexpr qreal opacity = 0.5;
    static QColor colour();

    // Rings the control, drawn on its parent around its whole rectangle with
    // corners of the radius (half its height or more: a capsule).
    static void attach(QWidget *control, qreal cornerRadius);
    // Only follows how the focus came, for a control that paints its ring itself.
    static void track(QWidget *control);
    // Whether the control has the focus and it came from the keyboard.
    static bool isShown(const QWidget *control);
    // Strokes the ring outside the rounded rectangle; the painter needs `width` of room around it.
    static void paint(QPainter &painter, const QRectF &shape, qreal cornerRadius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Overlay;

    FocusRing(QWidget *control, std::optional<qreal> cornerRadius);
    static const FocusRing *of(const QWidget *control);
    bool shownNow() const;
    void refresh();

    QWidget *m_control;
    // Unset: the control paints the ring itself.
    std::optional<qreal> m_cornerRadius;
    bool m_fromKeyboard = false;
    QPointer<Overlay> m_overlay;
};

} // namespace sorvella

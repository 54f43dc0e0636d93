#pragma once

#include "model/CompatibilityStatus.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace sorvella {

// An application's compatibility status as a coloured capsule, 24 points high;
// its title stays on one line and is cut when the badge is given less room.
class StatusBadge : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBadge(CompatibilityStatus status, QWidget *parent = nullptr);

    CompatibilityStatus status() const { return m_status; }
    void setStatus(CompatibilityStatus status);

    static constexpr int badgeHeight = 24;
    static constexpr int horizontalPadding = 8;
    static QFont titleFont();
    static QColor textColor(CompatibilityStatus status);
    static QColor fillColor(CompatibilityStatus status);
    static QSize naturalSize(CompatibilityStatus status);
    // Paints a badge filling rect (for item delegates as well as the widget).
    static void paint(QPainter &painter, const QRectF &rect, CompatibilityStatus status);
    static QString shownTitle(CompatibilityStatus status, qreal width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CompatibilityStatus m_status;
};

} // namespace sorvella

#pragma once

#include "model/IconImage.h"

#include <QWidget>

namespace sorvella {

class AppDetailIconView;

// One image of the replacement preview: fitted into a 180-point square in a
// rounded well, above its caption.
class ReplacementPreviewWell : public QWidget
{
    Q_OBJECT

public:
    ReplacementPreviewWell(const QString &caption, const IconImage &image, QWidget *parent = nullptr);

    static constexpr int imageSide = 180;
    static constexpr int padding = 12;
    static constexpr qreal cornerRadius = 20;

    IconImage image() const;
    // The well itself, without the caption.
    QWidget *well() const { return m_well; }

private:
    QWidget *m_well;
    AppDetailIconView *m_image;
};

} // namespace sorvella

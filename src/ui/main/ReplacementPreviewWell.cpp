/*
 * Stacks a framed image over its caption and keeps the whole at a fixed size. The frame only
 * paints the panel behind the image, while the icon view inside it holds the image and scales it
 * to fit.
 */
#include "ui/main/ReplacementPreviewWell.h"

#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"
#include "ui/main/AppDetailIconView.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// The rounded well behind the image, with its outline.
class PreviewWellFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Shapes::paintPanel(painter, QRectF(rect()), ReplacementPreviewWell::cornerRadius, DesignToken::panelAlt(),
                           DesignToken::line());
    }
};

} // namespace

ReplacementPreviewWell::ReplacementPreviewWell(const QString &caption, const IconImage &image, QWidget *parent)
    : QWidget(parent)
    , m_well(new PreviewWellFrame)
    , m_image(new AppDetailIconView(QSize(imageSide, imageSide), 0, IconScaling::fit))
{
    m_image->setIcon(image);
    m_image->setObjectName(QStringLiteral("previewImage"));
    m_well->setObjectName(QStringLiteral("previewWell"));
    // The side is 180 + 2 * 12 = 204, which leaves exactly the image's square inside the margins
    // set below.
    m_well->setFixedSize(imageSide + 2 * padding, imageSide + 2 * padding);
    markDecorative(m_well);
    auto *inWell = new QVBoxLayout(m_well);
    inWell->setContentsMargins(padding, padding, padding, padding);
    inWell->addWidget(m_image);

    auto *title = new ElidedLabel(caption, systemFont(13, QFont::DemiBold), DesignToken::muted());
    title->setObjectName(QStringLiteral("previewCaption"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The well and the caption were made without a parent; adding them to this widget's layout
    // gives them one.
    column->addWidget(m_well, 0, Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Reads the image back from the icon view, so no second copy has to be kept in step.
IconImage ReplacementPreviewWell::image() const
{
    return m_image->icon();
}

} // namespace sorvella

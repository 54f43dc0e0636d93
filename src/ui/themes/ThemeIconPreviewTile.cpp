/*
 * Turns a title, a subtitle and either a file path or a generating function into a framed picture
 * with two captions. setContent() describes the picture to the image slot as a source,
 * startLoading() tells the slot to start, and the slot's changed signal makes the well draw itself
 * again. The well stores nothing about the image: it asks the slot each time, and the tile's own
 * shown() goes through the same question.
 */
#include "ui/themes/ThemeIconPreviewTile.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/PictureWell.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/SystemFont.h"
#include "ui/themes/PreviewImageSlot.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

constexpr qreal imageInset = 10.0;
constexpr qreal placeholderSize = 24.0;

} // namespace

// The square image well: fill and outline, and on top the image, the
// progress indicator or the placeholder symbol.
class ThemeIconPreviewTile::Well : public PictureWell
{
public:
    explicit Well(const PreviewImageSlot &image)
        : PictureWell(imageInset)
        , m_image(image)
        , m_spinner(new Spinner(this))
    {
    }

    // An image wins over a pending state, so a slot that has a picture is shown with it rather
    // than with the spinner.
    Shown shown() const
    {
        if (!m_image.image().isNull())
            return Shown::image;
        return m_image.isPending() ? Shown::progress : Shown::placeholder;
    }

    // Has to run after each change of the slot. The spinner is a child lying over the well, so in
    // the progress case the well beneath it is emptied.
    void refresh()
    {
        const Shown now = shown();
        m_spinner->setVisible(now == Shown::progress);
        if (now == Shown::image)
            showPicture(m_image.image());
        else if (now == Shown::placeholder)
            showSymbol(QStringLiteral("app.dashed"), placeholderSize, DesignToken::muted());
        else
            showNothing();
    }
    QSize sizeHint() const override { return {100, 100}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const QSize size = m_spinner->sizeHint();
        // Centres the spinner by hand, as no layout manages it: in a well 100 wide, a spinner of
        // 20 starts at (100 - 20) / 2 = 40.
        m_spinner->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }

private:
    // A reference, not a copy, so each question sees the slot's current state.
    const PreviewImageSlot &m_image;
    Spinner *m_spinner;
};

ThemeIconPreviewTile::ThemeIconPreviewTile(const QString &title, const QString &subtitle,
                                           const std::optional<QString> &imageURL, ImageMaker makeImage,
                                           QWidget *parent)
    : QWidget(parent)
    , m_image(new PreviewImageSlot(this))
    , m_well(new Well(*m_image))
    , m_title(new ElidedLabel(QString(), systemFont(12, QFont::Bold)))
    , m_subtitle(new ElidedLabel(QString(), systemFont(11), DesignToken::muted()))
{
    setObjectName(QStringLiteral("themeIconPreviewTile"));
    m_well->setObjectName(QStringLiteral("tileImageWell"));
    m_title->setObjectName(QStringLiteral("tileTitle"));
    m_subtitle->setObjectName(QStringLiteral("tileSubtitle"));

    auto *captions = new QVBoxLayout;
    captions->setContentsMargins(0, 0, 0, 0);
    captions->setSpacing(2);
    captions->addWidget(m_title);
    captions->addWidget(m_subtitle);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(8);
    column->addWidget(m_well);
    column->addLayout(captions);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes a surrounding layout ask for the height that fits a given width; QWidget answers that
    // from the tile's own column layout.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // Connected before the first setContent(), so no change of the slot goes unseen.
    connect(m_image, &PreviewImageSlot::changed, m_well, &Well::refresh);
    setContent(title, subtitle, imageURL, std::move(makeImage));
}

void ThemeIconPreviewTile::setContent(const QString &title, const QString &subtitle,
                                      const std::optional<QString> &imageURL, ImageMaker makeImage)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    m_imageURL = imageURL;
    PreviewImageSlot::Source source;
    // The key is the path if there is one, else the title if there is a maker, else "empty". A
    // path wins over a maker, which is then not passed on. makeImage must be tested here, before
    // it is moved away below.
    source.key = imageURL ? *imageURL : (makeImage ? title : QStringLiteral("empty"));
    source.file = imageURL;
    if (!imageURL)
        source.generate = std::move(makeImage);
    m_image->setSource(std::move(source));
    // Called directly so that the well is right whether or not setSource() signalled a change.
    m_well->refresh();
}

void ThemeIconPreviewTile::startLoading()
{
    m_image->start();
}

QString ThemeIconPreviewTile::title() const
{
    return m_title->text();
}

QString ThemeIconPreviewTile::subtitle() const
{
    return m_subtitle->text();
}

QImage ThemeIconPreviewTile::image() const
{
    return m_image->image();
}

ThemeIconPreviewTile::Shown ThemeIconPreviewTile::shown() const
{
    return m_well->shown();
}

void ThemeIconPreviewTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paints only the tile's background and outline; the well and captions are child widgets and
    // draw on top.
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella

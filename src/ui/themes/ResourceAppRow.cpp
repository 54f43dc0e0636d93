/*
 * Lays out one application row and decides which icon it shows. setContent hands the theme's icon
 * file to a PreviewImageSlot and starts it; the slot's changed signal leads back to showIcon,
 * which replaces the application's own icon once the theme image is there. A living row can be
 * given new content the same way, so the constructor also uses setContent for the first fill,
 * after the connection is made.
 */
#include "ui/themes/ResourceAppRow.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/RoundedIconView.h"
#include "ui/kit/SystemFont.h"
#include "ui/themes/PreviewImageSlot.h"
#include "ui/themes/ResourceStatusCapsule.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace sorvella {

ResourceAppRow::ResourceAppRow(const AppIconRecord &app, const IconTheme &theme, const QString &statusText,
                               CompatibilityStatus status, bool showIconPreview, QWidget *parent)
    : QWidget(parent)
    , m_themeImage(new PreviewImageSlot(this))
    , m_icon(new RoundedIconView(QSize(iconSide, iconSide), iconCornerRadius))
    , m_name(new ElidedLabel(QString(), systemFont(12, QFont::Bold)))
    , m_bundleIdentifier(new ElidedLabel(QString(), systemFont(11), DesignToken::muted()))
    , m_capsule(new ResourceStatusCapsule(statusText, status))
{
    setObjectName(QStringLiteral("resourceAppRow"));
    m_icon->setObjectName(QStringLiteral("rowIcon"));
    m_name->setObjectName(QStringLiteral("rowName"));
    m_bundleIdentifier->setObjectName(QStringLiteral("rowBundleIdentifier"));
    m_capsule->setObjectName(QStringLiteral("rowStatus"));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    // Equal stretches above and below keep the two lines together in the middle of the fixed
    // height.
    texts->addStretch(1);
    texts->addWidget(m_name);
    texts->addWidget(m_bundleIdentifier);
    texts->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(m_capsule, 0, Qt::AlignVCenter);

    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_themeImage, &PreviewImageSlot::changed, this, &ResourceAppRow::showIcon);
    setContent(app, theme, statusText, status, showIconPreview);
}

void ResourceAppRow::setContent(const AppIconRecord &app, const IconTheme &theme, const QString &statusText,
                                CompatibilityStatus status, bool showIconPreview)
{
    m_app = app;
    m_showIconPreview = showIconPreview;
    m_name->setText(app.name);
    m_bundleIdentifier->setText(app.bundleIdentifier);
    m_capsule->setContent(statusText, status);

    const std::optional<QString> file = theme.iconURL(app);
    PreviewImageSlot::Source source;
    // Without a theme file the bundle identifier serves as the key. With previews off the source
    // has a key but no file, so the slot drops to none and start does nothing.
    source.key = file.value_or(app.bundleIdentifier);
    if (showIconPreview)
        source.file = file;
    m_themeImage->setSource(std::move(source));
    m_themeImage->start();
    // The slot stays silent when its key is unchanged, so a new application icon or preview
    // setting would not appear without this call.
    showIcon();
}

QImage ResourceAppRow::themeImage() const
{
    return m_themeImage->image();
}

QImage ResourceAppRow::shownIcon() const
{
    // Asks for device pixels: a side of 32 at a ratio of 1.5 gives 48.
    return m_icon->icon().bestBitmap(qCeil(iconSide * devicePixelRatioF()));
}

qreal ResourceAppRow::shownIconOpacity() const
{
    return m_icon->opacity();
}

bool ResourceAppRow::isLoadingThemeImage() const
{
    return m_themeImage->isPending();
}

void ResourceAppRow::showIcon()
{
    const QImage themeImage = m_themeImage->image();
    const bool showsThemeImage = m_showIconPreview && !themeImage.isNull();
    if (showsThemeImage) {
        // Equal cache keys mean the same image data, so an icon that already shows it is not set
        // again.
        if (m_icon->icon().largestBitmap().cacheKey() != themeImage.cacheKey())
            m_icon->setIcon(IconImage::fromImage(themeImage));
    } else {
        m_icon->setIcon(m_app.icon);
    }
    // Opacity follows the preview setting, not the arrival of the image: while a file loads, the
    // application's own icon is shown at full strength.
    m_icon->setOpacity(m_showIconPreview ? 1.0 : dimmedIconOpacity);
}

} // namespace sorvella

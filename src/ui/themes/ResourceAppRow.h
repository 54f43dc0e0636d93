#pragma once

#include "model/AppIconRecord.h"
#include "model/CompatibilityStatus.h"
#include "model/IconTheme.h"

#include <QImage>
#include <QWidget>

namespace sorvella {

class ElidedLabel;
class PreviewImageSlot;
class ResourceStatusCapsule;
class RoundedIconView;

// One installed application in a resource section: its icon (or, where the
// section previews icons, the theme's own file for it once read), name,
// bundle identifier and a status capsule. 48 points high.
class ResourceAppRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 48;
    static constexpr int iconSide = 32;
    static constexpr qreal iconCornerRadius = 7.0;
    static constexpr qreal dimmedIconOpacity = 0.65;

    ResourceAppRow(const AppIconRecord &app, const IconTheme &theme, const QString &statusText,
                   CompatibilityStatus status, bool showIconPreview, QWidget *parent = nullptr);

    void setContent(const AppIconRecord &app, const IconTheme &theme, const QString &statusText,
                    CompatibilityStatus status, bool showIconPreview);

    const AppIconRecord &app() const { return m_app; }
    // The theme's icon file as read for this row; null until it has arrived.
    QImage themeImage() const;
    // What the icon square shows now.
    QImage shownIcon() const;
    qreal shownIconOpacity() const;
    bool isLoadingThemeImage() const;

private:
    void showIcon();

    AppIconRecord m_app;
    bool m_showIconPreview = false;
    PreviewImageSlot *m_themeImage;
    RoundedIconView *m_icon;
    ElidedLabel *m_name;
    ElidedLabel *m_bundleIdentifier;
    ResourceStatusCapsule *m_capsule;
};

} // namespace sorvella

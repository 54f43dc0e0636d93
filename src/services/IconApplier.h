#pragma once

#include "model/IconImage.h"
#include "platform/Workspace.h"
#include "services/IconImageProcessor.h"

#include <QString>

namespace sorvella {

// Sets and removes the custom icon of application bundles through the
// workspace, with the user's own rights. Throws IconApplierError. Holds no
// state of its own, so one applier may be used from several threads at once.
class IconApplier
{
public:
    IconApplier();
    explicit IconApplier(Workspace workspace);

    // Loads the image file (PNG, JPEG, TIFF, ICNS, ...), normalises it and sets it.
    // cannotLoadImage when the file holds no image; the bundle is then untouched.
    void applyIcon(const QString &imageFile, const QString &applicationPath) const;
    // Normalises the image and sets it. applyFailed when the workspace refuses,
    // also for an image without any bitmap, which never removes an icon.
    void applyIcon(const IconImage &image, const QString &applicationPath) const;
    // Removes the custom icon, so the bundle's own icon shows again. restoreFailed when refused.
    void restoreDefaultIcon(const QString &applicationPath) const;

    // The image of a file with all its bitmaps, sized in points as its
    // largest bitmap is in pixels; null when the file holds no image.
    static IconImage loadImage(const QString &imageFile);

private:
    void setNormalized(const IconImage &normalized, const QString &applicationPath) const;

    IconImageProcessor m_imageProcessor;
    Workspace m_workspace;
};

} // namespace sorvella

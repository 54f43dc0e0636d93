#pragma once

#include "model/IconImage.h"
#include "platform/AtomicWriteBatch.h"
#include "platform/StagedFile.h"
#include "platform/Workspace.h"
#include "services/IconApplierError.h"
#include "services/IconImageProcessor.h"

#include <QList>
#include <QString>

#include <optional>

namespace sorvella {

// Sets and removes the custom icon of application bundles through the
// workspace, with the user's own rights. Throws IconApplierError. Holds no
// state of its own, so one applier may be used from several threads at once.
class IconApplier
{
public:
    // An icon made ready for a bundle before any bundle changes: what setting
    // it writes, and the normalised picture that will then show.
    struct PreparedIcon
    {
        QByteArray icns;
        IconImage normalized;
    };

    IconApplier();
    explicit IconApplier(Workspace workspace);

    // Loads the image file (PNG, JPEG, TIFF, ICNS, ...) and normalises and
    // encodes it. cannotLoadImage when the file holds no image.
    PreparedIcon prepareIcon(const QString &imageFile) const;
    // Normalises and encodes the image. applyFailed for an image without any
    // bitmap, which never removes an icon.
    PreparedIcon prepareIcon(const IconImage &image) const;
    // Sets a prepared icon. applyFailed when the workspace refuses.
    void setPreparedIcon(const PreparedIcon &icon, const QString &applicationPath) const;
    // Writes a prepared icon beside the bundle's icon file without setting it
    // yet, so that many are set at once by setStagedIcons. applyFailed when
    // the workspace refuses.
    StagedFile stagePreparedIcon(const PreparedIcon &icon, const QString &applicationPath) const;
    // Sets every staged icon with one flush for all (see AtomicWriteBatch,
    // which runs its steps through `forEach`). For each, in order: nothing
    // when it is set, else applyFailed.
    static QList<std::optional<IconApplierError>>
    setStagedIcons(const QList<StagedFile> &icons,
                   const AtomicWriteBatch::ForEach &forEach = AtomicWriteBatch::inOrder);

    // Prepares and sets at once; returns the normalised picture now shown.
    IconImage applyIcon(const QString &imageFile, const QString &applicationPath) const;
    IconImage applyIcon(const IconImage &image, const QString &applicationPath) const;
    // Removes the custom icon, so the bundle's own icon shows again. restoreFailed when refused.
    void restoreDefaultIcon(const QString &applicationPath) const;

    // The image of a file with all its bitmaps, sized in points as its
    // largest bitmap is in pixels; null when the file holds no image.
    static IconImage loadImage(const QString &imageFile);

private:
    static PreparedIcon encoded(IconImage normalized);
    // Sets the icon; its normalised picture.
    IconImage setAndShown(PreparedIcon icon, const QString &applicationPath) const;

    IconImageProcessor m_imageProcessor;
    Workspace m_workspace;
};

} // namespace sorvella

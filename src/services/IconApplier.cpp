#include "services/IconApplier.h"

#include "platform/ImageFrames.h"
#include "services/IconApplierError.h"

namespace sorvella {

IconApplier::IconApplier() = default;

IconApplier::IconApplier(Workspace workspace)
    : m_workspace(std::move(workspace))
{
}

IconImage IconApplier::loadImage(const QString &imageFile)
{
    const QList<QImage> frames = readImageFrames(imageFile);
    if (frames.isEmpty())
        return {};
    const QImage *largest = &frames.first();
    for (const QImage &frame : frames) {
        if (qint64(frame.width()) * frame.height() > qint64(largest->width()) * largest->height())
            largest = &frame;
    }
    return IconImage(QSizeF(largest->size()), frames);
}

void IconApplier::applyIcon(const QString &imageFile, const QString &applicationPath) const
{
    IconImage image = loadImage(imageFile);
    if (image.isNull())
        throw IconApplierError(IconApplierError::Code::cannotLoadImage);
    // Normalising a normalised image gives the same picture, so one pass is
    // enough; the loaded image is handed over so a large one is not copied.
    setNormalized(m_imageProcessor.normalizedImage(std::move(image)), applicationPath);
}

void IconApplier::applyIcon(const IconImage &image, const QString &applicationPath) const
{
    if (!image.hasBitmap())
        throw IconApplierError(IconApplierError::Code::applyFailed);
    setNormalized(m_imageProcessor.normalizedImage(image), applicationPath);
}

void IconApplier::setNormalized(const IconImage &normalized, const QString &applicationPath) const
{
    if (!m_workspace.setIcon(normalized.bitmaps(), applicationPath))
        throw IconApplierError(IconApplierError::Code::applyFailed);
}

void IconApplier::restoreDefaultIcon(const QString &applicationPath) const
{
    if (!m_workspace.removeIcon(applicationPath))
        throw IconApplierError(IconApplierError::Code::restoreFailed);
}

} // namespace sorvella

/*
 * Takes a picture from file or memory to a bundle's icon in two stages: preparing normalises and
 * encodes it without touching the bundle, and setting hands the encoded bytes to the workspace.
 * Setting happens either at once or by staging many icons and committing them together. Refusals
 * reported by the workspace as false or an empty optional become IconApplierError here.
 */
#include "services/IconApplier.h"

#include "platform/IcnsEncoder.h"
#include "platform/ImageFrames.h"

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
    // Points into `frames`, which must stay unchanged until the size has been read.
    const QImage *largest = &frames.first();
    for (const QImage &frame : frames) {
        // The area is computed in 64 bits because 50000 x 50000 gives 2,500,000,000, more than a
        // 32-bit int holds. Of frames with equal area the first one stays chosen.
        if (qint64(frame.width()) * frame.height() > qint64(largest->width()) * largest->height())
            largest = &frame;
    }
    return IconImage(QSizeF(largest->size()), frames);
}

IconApplier::PreparedIcon IconApplier::prepareIcon(const QString &imageFile) const
{
    IconImage image = loadImage(imageFile);
    // An empty frame list arrives here as a null image and becomes the error.
    if (image.isNull())
        throw IconApplierError(IconApplierError::Code::cannotLoadImage);
    // Normalising a normalised image gives the same picture, so one pass is
    // enough; the loaded image is handed over so a large one is not copied.
    return encoded(m_imageProcessor.normalizedImage(std::move(image)));
}

IconApplier::PreparedIcon IconApplier::prepareIcon(const IconImage &image) const
{
    if (!image.hasBitmap())
        throw IconApplierError(IconApplierError::Code::applyFailed);
    return encoded(m_imageProcessor.normalizedImage(image));
}

IconApplier::PreparedIcon IconApplier::encoded(IconImage normalized)
{
    // The bytes must be made before `normalized` is moved into the result below.
    QByteArray icns = encodeIcns(normalized.bitmaps());
    if (icns.isEmpty())
        throw IconApplierError(IconApplierError::Code::applyFailed);
    return {std::move(icns), std::move(normalized)};
}

void IconApplier::setPreparedIcon(const PreparedIcon &icon, const QString &applicationPath) const
{
    if (!m_workspace.setEncodedIcon(icon.icns, applicationPath))
        throw IconApplierError(IconApplierError::Code::applyFailed);
}

StagedFile IconApplier::stagePreparedIcon(const PreparedIcon &icon, const QString &applicationPath) const
{
    std::optional<StagedFile> staged = m_workspace.stageEncodedIcon(icon.icns, applicationPath);
    if (!staged)
        throw IconApplierError(IconApplierError::Code::applyFailed);
    return *staged;
}

QList<std::optional<IconApplierError>> IconApplier::setStagedIcons(const QList<StagedFile> &icons,
                                                                   const AtomicWriteBatch::ForEach &forEach)
{
    // One outcome is appended per commit result, in the same order, so a failed icon does not hide
    // the results of the others.
    QList<std::optional<IconApplierError>> outcomes;
    // As the desktop's call answers: set or not, without the reason.
    for (const std::optional<FileError> &failure : AtomicWriteBatch(icons).commit(forEach))
        outcomes.append(failure ? std::optional(IconApplierError(IconApplierError::Code::applyFailed)) : std::nullopt);
    return outcomes;
}

IconImage IconApplier::applyIcon(const QString &imageFile, const QString &applicationPath) const
{
    return setAndShown(prepareIcon(imageFile), applicationPath);
}

IconImage IconApplier::applyIcon(const IconImage &image, const QString &applicationPath) const
{
    return setAndShown(prepareIcon(image), applicationPath);
}

// Setting throws on refusal, so a caller gets the picture back only once the workspace has
// accepted the icon. The icon is taken by value so that its picture can be moved out.
IconImage IconApplier::setAndShown(PreparedIcon icon, const QString &applicationPath) const
{
    setPreparedIcon(icon, applicationPath);
    return std::move(icon.normalized);
}

void IconApplier::restoreDefaultIcon(const QString &applicationPath) const
{
    if (!m_workspace.removeIcon(applicationPath))
        throw IconApplierError(IconApplierError::Code::restoreFailed);
}

} // namespace sorvella

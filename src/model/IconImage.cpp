/*
 * Keeps a picture's bitmaps in one immutable shared block and picks among them by pixel size. A
 * null image has no block, and the accessors answer for it with empty values.
 */
#include "model/IconImage.h"

#include <QHashFunctions>

#include <algorithm>

namespace sorvella {

IconImage::IconImage(QSizeF pointSize, QList<QImage> bitmaps)
    : m_data(std::make_shared<const Data>(Data{pointSize, std::move(bitmaps)}))
{
}

IconImage IconImage::fromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    return IconImage(QSizeF(image.size()), {image});
}

QSizeF IconImage::size() const
{
    return m_data ? m_data->pointSize : QSizeF();
}

const QList<QImage> &IconImage::bitmaps() const
{
    // Static, because the function returns a reference that must stay valid for a null image.
    static const QList<QImage> none;
    return m_data ? m_data->bitmaps : none;
}

// With widths 64, 256 and 1024, asking for 128 gives 256 and asking for 2000 gives 1024. Equal
// widths keep the earlier bitmap.
QImage IconImage::bestBitmap(int pixelSize) const
{
    const QList<QImage> &all = bitmaps();
    const QImage *best = nullptr;
    for (const QImage &bitmap : all) {
        const int width = bitmap.width();
        if (width >= pixelSize && (!best || width < best->width()))
            best = &bitmap;
    }
    return best ? *best : largestBitmap();
}

QImage IconImage::largestBitmap() const
{
    const QList<QImage> &all = bitmaps();
    // Areas are compared in 64 bits, as 50,000 by 50,000 pixels would overflow an int.
    const auto largest = std::max_element(all.begin(), all.end(), [](const QImage &a, const QImage &b) {
        return qint64(a.width()) * a.height() < qint64(b.width()) * b.height();
    });
    return largest == all.end() ? QImage() : *largest;
}

IconImage IconImage::withSize(QSizeF pointSize) const
{
    return IconImage(pointSize, bitmaps());
}

size_t IconImage::identityHash() const
{
    return ::qHash(reinterpret_cast<quintptr>(m_data.get()));
}

size_t qHash(const IconImage &image, size_t seed)
{
    return image.identityHash() ^ seed;
}

} // namespace sorvella

#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>

#include <memory>

namespace sorvella {

// An image in points with one or more bitmaps of it at different pixel sizes.
// Copies share their data; two images are equal only when they share it, the
// way image objects are compared by identity.
class IconImage
{
public:
    IconImage() = default;
    IconImage(QSizeF pointSize, QList<QImage> bitmaps);

    // One bitmap, sized in points as it is in pixels.
    static IconImage fromImage(const QImage &image);

    bool isNull() const { return !m_data; }
    QSizeF size() const;
    const QList<QImage> &bitmaps() const;
    bool hasBitmap() const { return !bitmaps().isEmpty(); }

    // The smallest bitmap at least pixelSize wide, else the largest one.
    QImage bestBitmap(int pixelSize) const;
    QImage largestBitmap() const;

    // Same bitmaps, shown at another size (a new identity).
    IconImage withSize(QSizeF pointSize) const;

    bool operator==(const IconImage &other) const { return m_data == other.m_data; }
    size_t identityHash() const;

private:
    struct Data
    {
        QSizeF pointSize;
        QList<QImage> bitmaps;
    };
    std::shared_ptr<const Data> m_data;
};

size_t qHash(const IconImage &image, size_t seed = 0);

} // namespace sorvella

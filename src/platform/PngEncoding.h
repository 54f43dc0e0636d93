#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace sorvella {

// The image as lossless PNG bytes, encoded for speed (one cheap row filter
// and a low deflate level); no value when it is null or cannot be encoded.
// The last large images encoded on the calling thread are remembered by
// identity, so a bitmap written twice in a row (into a bundle's icon and a
// stored copy) is encoded once. Safe to call from any thread.
std::optional<QByteArray> encodePng(const QImage &image);

} // namespace sorvella

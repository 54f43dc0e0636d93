#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace sorvella {

// The image as PNG bytes; no value when it is null or cannot be encoded.
std::optional<QByteArray> encodePng(const QImage &image);

} // namespace sorvella

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <optional>

namespace sorvella {

// A QImageReader over a file's content in memory, the format taken from the
// content. The content comes through RegularFile within maximumImageFileSize,
// so a pipe, a device or an oversized file is never opened by the reader;
// without content the reader reads nothing.
class ImageFileReader
{
public:
    explicit ImageFileReader(const QString &path);
    // Content already read, or none.
    explicit ImageFileReader(std::optional<QByteArray> content);
    ImageFileReader(const ImageFileReader &) = delete;
    ImageFileReader &operator=(const ImageFileReader &) = delete;

    bool hasContent() const { return m_hasContent; }
    QImageReader &reader() { return m_reader; }

private:
    bool m_hasContent;
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace sorvella

/*
 * Puts the content into a buffer and hands that buffer to the image reader.
 */
#include "platform/ImageFileReader.h"

#include "platform/ImageFrames.h"
#include "platform/RegularFile.h"

namespace sorvella {

ImageFileReader::ImageFileReader(const QString &path)
    : ImageFileReader(readRegularFile(path, maximumImageFileSize))
{
}

ImageFileReader::ImageFileReader(std::optional<QByteArray> content)
    : m_hasContent(content.has_value())
{
    // Missing content becomes an empty buffer; only m_hasContent tells it from an empty file.
    m_buffer.setData(content.value_or(QByteArray()));
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setDecideFormatFromContent(true);
}

} // namespace sorvella

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sorvella {

// A regular file opened for reading: named pipes, devices, sockets and folders
// are refused, links are followed to what they name. Every read is bounded, so
// a file from a bundle or a package can neither block nor exhaust memory.
class RegularFile
{
public:
    static std::optional<RegularFile> open(const QString &path);

    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile();

    // The size when the file was opened.
    qint64 size() const { return m_size; }
    // Exactly `length` bytes from `offset`; nothing when fewer are there.
    std::optional<QByteArray> read(qint64 offset, qint64 length) const;
    // The whole content; nothing when it holds more than `maximumSize` bytes.
    // Reads at most one byte beyond the limit, whatever the size said.
    std::optional<QByteArray> readAll(qint64 maximumSize) const;

private:
    RegularFile(int descriptor, qint64 size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor = -1;
    qint64 m_size = 0;
};

// The content of a regular file of at most `maximumSize` bytes; nothing otherwise.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maximumSize);

} // namespace sorvella

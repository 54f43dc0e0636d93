/*
 * Turns property list bytes into a tree of Qt values in two stages. The checks from
 * PropertyListShape run first and refuse a list whose shape is out of bounds; only then does
 * libplist build its own tree, which toVariant copies recursively. XML is brought to UTF-8 before
 * its check, so the bytes that were checked are the ones libplist parses. One node that cannot be
 * converted empties the whole result, so a caller gets no partial tree.
 */
#include "platform/PropertyList.h"

#include "platform/PropertyListShape.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace sorvella {

namespace {

// Deeper nesting than any real property list; keeps every recursion over the tree bounded.
constexpr int maximumDepth = 256;
// Far more objects than any real list unfolds into; libplist copies a shared object for every reference.
constexpr qint64 maximumNodes = qint64(1) << 20;

// Freeing a node frees everything below it, so only the root gets a handle; toVariant merely
// borrows the nodes it visits.
struct PlistDeleter
{
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

QString stringValue(plist_t node)
{
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    // The pointer still belongs to the node, so the text is copied before the tree is freed.
    return text ? QString::fromUtf8(text, qsizetype(length)) : QString();
}

// The root has depth 0, so nodes down to depth maximumDepth are accepted. A child without a value
// ends the conversion at every level above it.
std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (!node || depth > maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers are kept as two's complement.
        return QVariant(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING:
        return QVariant(stringValue(node));
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *bytes = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Property list dates count from the start of 2001, not 1970. Microseconds are cut to
        // milliseconds: 1 second and 500000 microseconds add 1500 ms.
        static const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
        return QVariant(epoch.addMSecs(qint64(seconds) * 1000 + microseconds / 1000));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = toVariant(plist_array_get_item(node, i), depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        // libplist allocates the iterator and each key for the caller, so both are freed here, on
        // the early return too; the values stay owned by the tree. A null key marks the end.
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!key)
                break;
            const QString name = QString::fromUtf8(key);
            free(key);
            auto item = toVariant(value, depth + 1);
            if (!item) {
                free(iterator);
                return std::nullopt;
            }
            // The map sorts by name, so the order of the keys in the file is not kept.
            map.insert(name, *item);
        }
        free(iterator);
        return QVariant(map);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        // Kept unsigned, which tells a UID from a plain integer's qint64.
        return QVariant(quint64(value));
    }
    default:
        return std::nullopt;
    }
}

enum class TextEncoding { utf8, utf16LittleEndian, utf16BigEndian };

TextEncoding detectEncoding(const QByteArray &data)
{
    if (data.startsWith("\xFF\xFE"))
        return TextEncoding::utf16LittleEndian;
    if (data.startsWith("\xFE\xFF"))
        return TextEncoding::utf16BigEndian;
    // Without a byte order mark the zero byte of the first character decides: an opening angle
    // bracket is 3C 00 in little-endian and 00 3C in big-endian order.
    if (data.size() >= 2 && data[0] != 0 && data[1] == 0)
        return TextEncoding::utf16LittleEndian;
    if (data.size() >= 2 && data[0] == 0 && data[1] != 0)
        return TextEncoding::utf16BigEndian;
    return TextEncoding::utf8;
}

// libplist reads UTF-8 only; UTF-16 lists are re-encoded first.
std::optional<QByteArray> asUtf8(const QByteArray &data)
{
    const TextEncoding encoding = detectEncoding(data);
    if (encoding == TextEncoding::utf8)
        return data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    QStringDecoder decoder(encoding == TextEncoding::utf16LittleEndian ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE);
    QString text = decoder(data);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.toUtf8();
}

} // namespace

bool looksLikeXmlPropertyList(const QByteArray &data)
{
    // 512 is even, so the cut never splits a two-byte UTF-16 unit.
    const auto utf8 = asUtf8(data.left(512));
    if (!utf8)
        return false;
    const QByteArray start = utf8->trimmed();
    return start.startsWith("<?xml") || start.startsWith("<!DOCTYPE") || start.startsWith("<plist");
}

std::optional<QVariant> parsePropertyList(const QByteArray &data)
{
    // libplist would recurse once per level while reading and freeing: too
    // deep a list, or one that contains itself, is refused before it gets there.
    QByteArray bytes = data;
    if (data.startsWith("bplist")) {
        if (!isBoundedBinaryPropertyList(data, maximumDepth, maximumNodes))
            return std::nullopt;
    } else {
        const auto utf8 = asUtf8(data);
        if (!utf8 || !isBoundedXmlPropertyList(*utf8, maximumDepth))
            return std::nullopt;
        bytes = *utf8;
    }
    // libplist takes a 32-bit length; a larger size would be cut short by the cast below.
    if (bytes.isEmpty() || bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    const PlistHandle handle(root);
    // A failed parse leaves the root null, which toVariant answers with no value.
    return toVariant(root, 0);
}

} // namespace sorvella

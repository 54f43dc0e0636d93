/*
 * Judges the shape of a property list without building it, so that a caller can refuse one before
 * a recursive parser meets it. A binary list is read through BinaryTables, which checks offsets
 * and references against the data, and is walked from its top object with an explicit stack to
 * find excessive depth, cycles and too many unfolded nodes. XML is only scanned from tag to tag
 * with a running depth. Passing says nothing about the values: such a list may still fail to
 * parse.
 */
#include "platform/PropertyListShape.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace sorvella {

namespace {

// The trailer locates an offset table, which maps each object number to the object's position in
// the data. Only a view is held, so the bytes must outlive this object.
class BinaryTables
{
public:
    static std::optional<BinaryTables> read(QByteArrayView data)
    {
        constexpr qsizetype headerSize = 8;
        constexpr qsizetype trailerSize = 32;
        if (data.size() < headerSize + trailerSize || !data.startsWith("bplist"))
            return std::nullopt;
        const uchar *trailer = reinterpret_cast<const uchar *>(data.data()) + data.size() - trailerSize;
        BinaryTables tables(data);
        tables.m_offsetSize = trailer[6];
        tables.m_referenceSize = trailer[7];
        const quint64 objectCount = qFromBigEndian<quint64>(trailer + 8);
        tables.m_top = qFromBigEndian<quint64>(trailer + 16);
        const quint64 tableOffset = qFromBigEndian<quint64>(trailer + 24);
        const quint64 limit = quint64(data.size() - trailerSize);
        // The order matters: the offset width is known to be nonzero and the table to start within
        // the limit before the last test subtracts and divides. Dividing avoids a product that
        // could overflow. With 100 bytes the limit is 68, so a table at 60 with one-byte offsets
        // has room for 8 objects.
        if (tables.m_offsetSize < 1 || tables.m_offsetSize > 8 || tables.m_referenceSize < 1
            || tables.m_referenceSize > 8 || objectCount == 0 || objectCount > limit || tables.m_top >= objectCount
            || tableOffset < quint64(headerSize) || tableOffset > limit
            || objectCount > (limit - tableOffset) / tables.m_offsetSize)
            return std::nullopt;
        tables.m_objectCount = objectCount;
        tables.m_tableOffset = qsizetype(tableOffset);
        return tables;
    }

    quint64 objectCount() const { return m_objectCount; }
    quint64 top() const { return m_top; }

    // Where an object's child references start and how many there are; no
    // children for a leaf. Nothing when the object lies outside the data.
    struct Children
    {
        qsizetype first = 0;
        quint64 count = 0;
    };
    std::optional<Children> children(quint64 object) const
    {
        // The object number must be below the object count; the top object and the results of
        // child() are, and read() made sure that the table holds that many entries.
        const std::optional<quint64> offset =
            number(m_tableOffset + qsizetype(object) * m_offsetSize, m_offsetSize);
        if (!offset || *offset >= quint64(m_data.size()))
            return std::nullopt;
        qsizetype position = qsizetype(*offset);
        // The upper four bits give the kind, the lower four a short count or other detail.
        const uchar marker = byte(position++);
        const uchar kind = marker >> 4;
        const bool isArray = kind == 0xA || kind == 0xB || kind == 0xC;
        if (!isArray && kind != 0xD)
            return Children{};
        quint64 count = marker & 0x0F;
        // A count of 15 means that the real one follows as an integer, whose marker holds the
        // width as a power of two. The bytes DF 10 14 thus start a dictionary of 20 pairs, which
        // has 40 references.
        if (count == 0x0F) {
            const uchar lengthMarker = byte(position++);
            if (lengthMarker >> 4 != 0x1 || (lengthMarker & 0x0F) > 3)
                return std::nullopt;
            const int width = 1 << (lengthMarker & 0x0F);
            const std::optional<quint64> length = number(position, width);
            if (!length)
                return std::nullopt;
            count = *length;
            position += width;
        }
        const quint64 references = kind == 0xD ? count * 2 : count;
        // The count is tested first: doubling a huge one may have wrapped, but it is refused here,
        // and a count within the data size keeps the product from overflowing.
        if (count > quint64(m_data.size()) || quint64(position) + references * m_referenceSize > quint64(m_data.size()))
            return std::nullopt;
        return Children{position, references};
    }

    std::optional<quint64> child(const Children &children, quint64 index) const
    {
        const std::optional<quint64> reference =
            number(children.first + qsizetype(index) * m_referenceSize, m_referenceSize);
        // Refusing numbers beyond the table lets the walk index its vectors with the result
        // directly.
        if (!reference || *reference >= m_objectCount)
            return std::nullopt;
        return reference;
    }

private:
    explicit BinaryTables(QByteArrayView data) : m_data(data) {}

    // Past the end this gives 0, which children() refuses as a length marker.
    uchar byte(qsizetype position) const { return position < m_data.size() ? uchar(m_data[position]) : 0; }

    std::optional<quint64> number(qsizetype position, int width) const
    {
        if (position < 0 || position + width > m_data.size())
            return std::nullopt;
        // Big-endian: the bytes 01 02 give 258. Callers pass widths of 1 to 8, which fit the
        // result.
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | uchar(m_data[position + i]);
        return value;
    }

    QByteArrayView m_data;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_top = 0;
    qsizetype m_tableOffset = 0;
};

bool isNameStart(char c)
{
    // Bytes from 0x80 up may belong to a non-ASCII letter in UTF-8, so they count as well.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || uchar(c) >= 0x80;
}

// Tags that might open an element between `from` and `to`. Counted inside
// comments, declarations and character data too: a reader that took any of
// them for less than it is would then meet no more levels than counted here.
int possibleOpenings(QByteArrayView xml, qsizetype from, qsizetype to)
{
    int count = 0;
    for (qsizetype i = from; i + 1 < to; ++i) {
        if (xml[i] == '<' && isNameStart(xml[i + 1]))
            ++count;
    }
    return count;
}

} // namespace

bool isBoundedBinaryPropertyList(QByteArrayView data, int maximumDepth, qint64 maximumNodes)
{
    const std::optional<BinaryTables> tables = BinaryTables::read(data);
    if (!tables)
        return false;

    // Depth first with an explicit stack. Each finished object keeps how many
    // nodes it unfolds into, so an object shared by many parents is walked once.
    enum class Mark : uchar { unseen, open, done };
    // The object count was checked against the data size, so these vectors stay in proportion to
    // the input.
    std::vector<Mark> marks(tables->objectCount(), Mark::unseen);
    std::vector<qint64> unfolded(tables->objectCount(), 0);
    // An object on the current path: the index of its next reference to follow, and the nodes
    // counted so far, itself included.
    struct Step
    {
        quint64 object;
        BinaryTables::Children children;
        quint64 next;
        qint64 nodes;
    };
    std::vector<Step> path;

    const auto enter = [&](quint64 object) {
        const auto children = tables->children(object);
        // The path's size before the push is the new object's depth, so the top has depth 0 and
        // one at maximumDepth still passes.
        if (!children || qsizetype(path.size()) > maximumDepth)
            return false;
        marks[object] = Mark::open;
        path.push_back({object, *children, 0, 1});
        return true;
    };
    if (!enter(tables->top()))
        return false;
    while (!path.empty()) {
        Step &step = path.back();
        if (step.next == step.children.count) {
            marks[step.object] = Mark::done;
            unfolded[step.object] = step.nodes;
            // Copied because pop_back destroys the step.
            const qint64 nodes = step.nodes;
            path.pop_back();
            if (!path.empty()) {
                path.back().nodes += nodes;
                if (path.back().nodes > maximumNodes)
                    return false;
            }
            continue;
        }
        const std::optional<quint64> child = tables->child(step.children, step.next++);
        // A child that is still open is its own ancestor, so unfolding it would never end.
        if (!child || marks[*child] == Mark::open)
            return false;
        // Shared objects count once per reference: an array naming the same array of ten strings
        // twice has 1 + 11 + 11 = 23 nodes.
        if (marks[*child] == Mark::done) {
            step.nodes += unfolded[*child];
            if (step.nodes > maximumNodes)
                return false;
            continue;
        }
        // The push may move the path's storage, so `step` must not be used after this call.
        if (!enter(*child))
            return false;
    }
    return true;
}

bool isBoundedXmlPropertyList(QByteArrayView xml, int maximumDepth)
{
    // An upper bound of the depth a reader may see: every possible opening
    // counts, also inside another tag, and only closing tags count back. The "plist" element and the top object's own stand above depth 0.
    const int limit = maximumDepth + 2;
    int depth = 0;
    qsizetype position = 0;
    for (;;) {
        position = xml.indexOf('<', position);
        // Elements left open are no reason to refuse; only the depth is judged here.
        if (position < 0)
            return true;
        const QByteArrayView rest = xml.sliced(position);
        // Comments, character data and instructions have their own terminators, so a lone closing
        // bracket inside does not end them.
        const char *terminator = rest.startsWith("<!--") ? "-->"
                                 : rest.startsWith("<![CDATA[") ? "]]>"
                                 : rest.startsWith("<?") ? "?>"
                                                         : ">";
        const qsizetype close = xml.indexOf(QByteArrayView(terminator), position + 1);
        if (close < 0)
            return false;
        const qsizetype end = close + qsizetype(qstrlen(terminator));
        // Starts after the tag's own bracket, which is counted separately below.
        depth += possibleOpenings(xml, position + 1, close);
        // Stopping at 0 keeps surplus closing tags from offsetting openings that come later.
        if (rest.startsWith("</"))
            depth = std::max(0, depth - 1);
        else if (!rest.startsWith("<!") && !rest.startsWith("<?") && xml[close - 1] != '/')
            ++depth;
        // With a maximum of 256 the limit is 258: in a plain list "plist" makes 1, the top object
        // 2, and an object 256 levels further down 258, which passes.
        if (depth > limit)
            return false;
        position = end;
    }
}

} // namespace sorvella

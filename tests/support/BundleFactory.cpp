/*
 * Builds application bundles on disk, and the raw bytes that go into them, for tests to read back.
 * A BundleSpec flows through makeBundle, which turns it into a property list, an ICNS icon and
 * string tables and hands each to writeBytes. Ordinary property lists go from QVariant through a
 * libplist tree to bytes, while deeply nested ones are put together by hand. Apart from the root
 * folder there is no shared state, so the static helpers also serve tests that need only bytes,
 * odd files or changed permissions. Problems are mostly reported as gtest failures rather than
 * returned.
 */
#include "support/BundleFactory.h"

#include "platform/IcnsEncoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QtEndian>

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

namespace sorvella::testing {

namespace {

// Recursive: lists and maps convert their items first and attach the resulting nodes. The parent
// takes ownership of each attached node, so the caller frees the whole tree with one plist_free on
// the root.
plist_t toPlist(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    // A QStringList shares this branch because toList() turns it into a list of QString variants,
    // which then take the string case above.
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList())
            plist_array_append_item(array, toPlist(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toPlist(it.value()));
        return dict;
    }
    default:
        // The failure is recorded without leaving the function, so a node must still be returned
        // for the parent to attach.
        ADD_FAILURE() << "no property-list form for " << value.typeName();
        return plist_new_string("");
    }
}

// Quotes a value for the old text form. A quote or backslash gets a backslash in front, so a"b
// becomes "a\"b".
QString quotedText(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out.append(u'\\');
        // A line break is written as a backslash and the letter n; the continue keeps the raw
        // break from being added as well.
        if (c == u'\n') {
            out.append(QStringLiteral("\\n"));
            continue;
        }
        out.append(c);
    }
    out.append(u'"');
    return out;
}

// Used for object references and table offsets in the hand-written binary property list, where 6
// becomes the bytes 00 00 00 06.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian64(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Creates missing parent folders and replaces an existing file's content. The ASSERT macros return
// from this function only; the calling helper carries on after a failure, with the test already
// marked as failed.
void writeBytes(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size()) << path.toStdString();
}

} // namespace

BundleFactory::BundleFactory(QString root)
    : m_root(std::move(root))
{
    QDir().mkpath(m_root);
}

// The parts of a spec are independent: the Info.plist may name an icon file that is never written,
// or be left out while icon and strings are still made. Without it, the identifier, names and
// extraInfo have no effect.
QString BundleFactory::makeBundle(const BundleSpec &spec) const
{
    const QString bundle = QDir(m_root).filePath(spec.location);
    // EXPECT rather than ASSERT, since ASSERT returns void and this function returns a string.
    EXPECT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents/Resources"))) << bundle.toStdString();

    if (spec.writeInfoPlist) {
        QVariantMap info;
        // An unset optional leaves the key out altogether, whereas a set but empty string is
        // written as a key with an empty value. Tests can tell the two cases apart.
        const auto put = [&info](const char *key, const std::optional<QString> &value) {
            if (value)
                info.insert(QString::fromLatin1(key), *value);
        };
        put("CFBundleIdentifier", spec.bundleIdentifier);
        put("CFBundleDisplayName", spec.displayName);
        put("CFBundleName", spec.name);
        put("CFBundleShortVersionString", spec.shortVersion);
        put("CFBundleIconFile", spec.iconFile);
        put("CFBundleIconName", spec.iconName);
        // Must come after the put calls: inserting an existing key replaces its value, which lets
        // extraInfo swap a text for a number, for example.
        for (auto it = spec.extraInfo.constBegin(); it != spec.extraInfo.constEnd(); ++it)
            info.insert(it.key(), it.value());
        writeInfoPlist(bundle, info, spec.plistForm);
    }
    if (!spec.iconResource.isEmpty())
        writeBytes(bundle + QStringLiteral("/Contents/Resources/") + spec.iconResource,
                   solidIcns(spec.iconColor, spec.iconSizes));
    for (auto it = spec.localizedStrings.constBegin(); it != spec.localizedStrings.constEnd(); ++it)
        writeStrings(bundle, it.key(), it.value(), spec.stringsForm);
    return bundle;
}

QString BundleFactory::makeSimpleBundle(const QString &location, const QString &identifier,
                                        const QColor &iconColor) const
{
    BundleSpec spec;
    spec.location = location;
    spec.bundleIdentifier = identifier;
    // Only the last suffix is dropped, so "Utilities/My.Tool.app" gives the name "My.Tool".
    spec.name = QFileInfo(location).completeBaseName();
    spec.shortVersion = QStringLiteral("1.0");
    // The key has no suffix while the file below has one, so a reader must add ".icns" to find the
    // icon.
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconResource = QStringLiteral("AppIcon.icns");
    spec.iconColor = iconColor;
    return makeBundle(spec);
}

// libplist allocates the output buffer itself. The bytes are copied into the QByteArray before the
// matching free call, so the result does not depend on library memory.
QByteArray BundleFactory::plistData(const QVariantMap &dictionary, PlistForm form)
{
    plist_t root = toPlist(dictionary);
    char *bytes = nullptr;
    uint32_t length = 0;
    QByteArray data;
    if (form == PlistForm::xml) {
        plist_to_xml(root, &bytes, &length);
        data = QByteArray(bytes, qsizetype(length));
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin(root, &bytes, &length);
        data = QByteArray(bytes, qsizetype(length));
        plist_to_bin_free(bytes);
    }
    plist_free(root);
    return data;
}

QByteArray BundleFactory::stringsData(const QVariantMap &strings, StringsForm form)
{
    switch (form) {
    case StringsForm::binary:
        return plistData(strings, PlistForm::binary);
    case StringsForm::xml:
        return plistData(strings, PlistForm::xml);
    case StringsForm::xmlUtf16: {
        QString xml = QString::fromUtf8(plistData(strings, PlistForm::xml));
        // The declaration has to name the encoding the bytes really have, or an XML parser would
        // meet a contradiction after the byte order mark.
        xml.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encoder(xml);
    }
    case StringsForm::text:
    case StringsForm::textUtf16: {
        // Keys are written bare and values quoted. Values pass through toString(), so a number 7
        // becomes the text "7" and loses its type, unlike in the property-list forms.
        QString text = QStringLiteral("/* Localized versions of Info.plist keys */\n\n");
        for (auto it = strings.constBegin(); it != strings.constEnd(); ++it)
            text += it.key() + QStringLiteral(" = ") + quotedText(it.value().toString()) + QStringLiteral(";\n");
        if (form == StringsForm::text)
            return text.toUtf8();
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encoder(text);
    }
    }
    return {};
}

void BundleFactory::writeInfoPlist(const QString &bundlePath, const QVariantMap &dictionary, PlistForm form)
{
    writeBytes(bundlePath + QStringLiteral("/Contents/Info.plist"), plistData(dictionary, form));
}

// The language is the folder name without its suffix: "de" writes
// Contents/Resources/de.lproj/InfoPlist.strings.
void BundleFactory::writeStrings(const QString &bundlePath, const QString &language, const QVariantMap &strings,
                                 StringsForm form)
{
    writeBytes(bundlePath + QStringLiteral("/Contents/Resources/") + language
                   + QStringLiteral(".lproj/InfoPlist.strings"),
               stringsData(strings, form));
}

// Keeps the order of the sizes; noisyIcns relies on this to find its largest bitmap first.
QList<QImage> BundleFactory::solidBitmaps(const QColor &color, const QList<int> &sizes)
{
    QList<QImage> bitmaps;
    for (int size : sizes) {
        QImage bitmap(size, size, QImage::Format_ARGB32);
        bitmap.fill(color);
        bitmaps.append(bitmap);
    }
    return bitmaps;
}

QByteArray BundleFactory::solidIcns(const QColor &color, const QList<int> &sizes)
{
    const QByteArray icns = encodeIcns(solidBitmaps(color, sizes));
    EXPECT_FALSE(icns.isEmpty());
    return icns;
}

QByteArray BundleFactory::noisyIcns(const QColor &color, qsizetype approximateBytes)
{
    QList<QImage> bitmaps = solidBitmaps(color, {1024, 512, 256, 128, 64, 32, 16});
    // Random low bits in a square patch; PNG needs about 3 bytes for each such pixel.
    QImage &large = bitmaps.first();
    // For 300,000 bytes the side is sqrt(100,000), cut to 316, and 316 x 316 x 3 gives 299,568.
    // The cap at the bitmap's width limits the noise to about 3 MB, whatever size is asked for.
    const int side = std::min(1024, int(std::sqrt(double(approximateBytes) / 3.0)));
    // Seeding with the side makes the noise repeatable: the same requested size and colour give
    // the same pixels in every run.
    QRandomGenerator random(side);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(large.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const quint32 noise = random.generate();
            // One random number feeds three channels. Red is mixed with the given colour, while
            // green and blue are replaced outright. The patch starts at the top left, so the
            // bitmap's centre pixel keeps the plain colour until the side exceeds 512.
            line[x] = qRgba(qBound(0, color.red() ^ int(noise & 0xFF), 255), int((noise >> 8) & 0xFF),
                            int((noise >> 16) & 0xFF), 255);
        }
    }
    return encodeIcns(bitmaps);
}

// The file has the same form as its chunks, with "icns" as the type and the joined chunks as data.
// Order, types and contents are taken as given, which allows unusual files.
QByteArray BundleFactory::icnsOfChunks(const QList<IcnsChunk> &chunks)
{
    QByteArray body;
    for (const IcnsChunk &chunk : chunks)
        body += icnsChunk(chunk.type, chunk.data);
    return icnsChunk(QByteArrayLiteral("icns"), body);
}

QByteArray BundleFactory::stateVariantIcns(const QColor &color)
{
    // The nested set is a bare "ic07" chunk with no "icns" header of its own, so each variant's
    // data begins directly with a chunk.
    const QByteArray nestedSet = icnsChunk(QByteArrayLiteral("ic07"), pngData(color, 128));
    QList<IcnsChunk> variants;
    for (const char *state : {"tile", "over", "open", "drop", "odrp"})
        variants.append({state, nestedSet});
    return icnsOfChunks(variants);
}

QByteArray BundleFactory::pngData(const QColor &color, int size)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(solidBitmaps(color, {size}).first().save(&buffer, "PNG"));
    return data;
}

// The literal is split before "ftyp" because a hex escape takes in every hex digit that follows,
// and the f would become part of \x14. QByteArrayLiteral takes its length from the literal, so the
// zero bytes inside are kept.
QByteArray BundleFactory::jpeg2000Data()
{
    // Signature box, file type box and the start of a header box.
    return QByteArrayLiteral("\x00\x00\x00\x0CjP  \r\n\x87\n\x00\x00\x00\x14" "ftypjp2 \x00\x00\x00\x00jp2 "
                             "\x00\x00\x00\x2Djp2h\x00\x00\x00\x16ihdr");
}

QList<IcnsChunk> BundleFactory::legacyChunks(const QColor &color, int size)
{
    static const QMap<int, std::pair<QByteArray, QByteArray>> types = {
        {16, {"is32", "s8mk"}}, {32, {"il32", "l8mk"}}, {48, {"ih32", "h8mk"}}, {128, {"it32", "t8mk"}}};
    // An unlisted size yields two empty types; the check below reports that, but the function
    // still goes on to build chunks.
    const auto [type, maskType] = types.value(size);
    EXPECT_FALSE(type.isEmpty()) << "no older chunk holds " << size << " pixels";
    // Each channel in turn, in runs of at most 130 equal bytes.
    QByteArray data = size == 128 ? QByteArray(4, '\0') : QByteArray();
    // Channels are stored one after another, not pixel by pixel. For 16 pixels, each has 256 equal
    // bytes, split into runs of 130 and 126: control byte 255 and the value, then 251 and the
    // value.
    for (int channel : {color.red(), color.green(), color.blue()}) {
        int left = size * size;
        while (left > 0) {
            const int run = std::min(left, 130);
            // A repeat code covers 3 to 130 bytes, as control bytes 128 to 255. Shorter runs are
            // literal: the length minus one, then the bytes themselves.
            if (run >= 3) {
                data += char(run + 125);
                data += char(channel);
            } else {
                data += char(run - 1);
                data += QByteArray(run, char(channel));
            }
            left -= run;
        }
    }
    // The mask is not run-length coded: one byte for each pixel, here fully opaque.
    return {{type, data}, {maskType, QByteArray(size * size, char(0xFF))}};
}

// The depth must be at least 1. At 0 the key "Deep" would have no value in the text and XML forms,
// and in the binary ones would refer to an object that does not exist.
QByteArray BundleFactory::deeplyNested(NestingForm form, int depth)
{
    if (form == NestingForm::text) {
        return QByteArrayLiteral("\"CFBundleIdentifier\" = \"com.example.deep\";\n\"CFBundleName\" = \"Deep App\";\n"
                                 "\"Deep\" = ")
               + QByteArray(depth, '(') + QByteArray(depth, ')') + ";\n";
    }
    if (form == NestingForm::xml) {
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                                 "\"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                 "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                                 "<string>com.example.deep</string><key>CFBundleName</key><string>Deep App</string>"
                                 "<key>Deep</key>")
               + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth)
               + "</dict></plist>\n";
    }
    // Objects: the top dictionary, its three keys, two texts, then the arrays.
    const auto text = [](const QByteArray &ascii) {
        // The low four bits of the marker hold a length below 15, so "Deep App" starts with 0x58.
        // Longer texts use 0x5F, then 0x10 and a one-byte length: the 18 letters of
        // "CFBundleIdentifier" start with 5F 10 12.
        QByteArray object;
        if (ascii.size() < 15) {
            object += char(0x50 | ascii.size());
        } else {
            object += char(0x5F);
            object += char(0x10);
            object += char(ascii.size());
        }
        return object + ascii;
    };
    QList<QByteArray> objects;
    // 0xD3 is a dictionary of three entries: three key references, then three value references.
    // The numbers are positions in the objects list, so the appends below must stay in this order,
    // with the first array landing at 6.
    objects.append(QByteArray("\xD3") + bigEndian32(1) + bigEndian32(2) + bigEndian32(3) + bigEndian32(4)
                   + bigEndian32(5) + bigEndian32(6));
    objects.append(text("CFBundleIdentifier"));
    objects.append(text("CFBundleName"));
    objects.append(text("Deep"));
    objects.append(text("com.example.deep"));
    objects.append(text("Deep App"));
    const quint32 firstArray = quint32(objects.size());
    for (int level = 0; level < depth; ++level) {
        const quint32 next = firstArray + quint32(level) + 1;
        const bool innermost = level == depth - 1;
        // The innermost array is empty, except in the loop form, where it refers back to object 6.
        // In the shared form both references name the same next array: depth 20 stores 20 arrays
        // but unfolds into 2^20 - 1 = 1,048,575.
        if (form == NestingForm::binaryShared)
            objects.append(innermost ? QByteArray("\xA0") : QByteArray("\xA2") + bigEndian32(next) + bigEndian32(next));
        else if (innermost)
            objects.append(form == NestingForm::binaryLoop ? QByteArray("\xA1") + bigEndian32(firstArray)
                                                           : QByteArray("\xA0"));
        else
            objects.append(QByteArray("\xA1") + bigEndian32(next));
    }
    QByteArray data = QByteArrayLiteral("bplist00");
    QByteArray offsets;
    for (const QByteArray &object : std::as_const(objects)) {
        // Taken before the object is added, so it marks the object's start: 8 for the first, just
        // after the header, and 33 for the second, as the dictionary takes 25 bytes.
        offsets += bigEndian32(quint32(data.size()));
        data += object;
    }
    // Must be read before the offsets are appended, as the trailer points to where the table
    // begins.
    const quint32 tableOffset = quint32(data.size());
    data += offsets;
    // Trailer: offset and reference sizes, object count, top object, table offset.
    data += QByteArray(6, '\0') + char(4) + char(4);
    // These three fields bring the trailer to 32 bytes (6 + 2 + 24), the fixed length by which
    // readers find it from the end of the file.
    data += bigEndian64(quint64(objects.size())) + bigEndian64(0) + bigEndian64(tableOffset);
    return data;
}

// Sets the whole mode to 0555. The execute bits stay so that the folder can still be entered;
// entries deeper inside keep their own modes.
void BundleFactory::makeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

// Adds the owner's write bit to the present mode, so 0555 becomes 0755; write access for group and
// others is not brought back.
void BundleFactory::makeWritable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// The parent folder must exist. Code that opens the pipe for reading blocks, so pair it with a
// BlockedPipeWatch to keep a failing test from hanging.
void BundleFactory::makeNamedPipe(const QString &path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

void BundleFactory::makeLinkToEndlessDevice(const QString &path)
{
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)) << path.toStdString();
}

// With the default target, folder/link/link leads back to the same folder at any depth, so a scan
// that follows links without remembering where it has been would not end by itself.
QString BundleFactory::makeLinkLoop(const QString &folder, const QString &linkName, const QString &target)
{
    QDir().mkpath(folder);
    const QString link = QDir(folder).filePath(linkName);
    EXPECT_TRUE(QFile::link(target.isEmpty() ? folder : target, link)) << link.toStdString();
    return link;
}

// Reads the mode bit instead of asking whether this process may write. A path that does not exist
// counts as not writable.
bool BundleFactory::isOwnerWritable(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && (info.permissions() & QFileDevice::WriteOwner);
}

QColor BundleFactory::centreColor(const QImage &bitmap)
{
    return bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
}

} // namespace sorvella::testing

#include "support/BundleFactory.h"

#include "platform/IcnsEncoder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <cmath>

namespace sorvella::testing {

namespace {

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
        ADD_FAILURE() << "no property-list form for " << value.typeName();
        return plist_new_string("");
    }
}

QString quotedText(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out.append(u'\\');
        if (c == u'\n') {
            out.append(QStringLiteral("\\n"));
            continue;
        }
        out.append(c);
    }
    out.append(u'"');
    return out;
}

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

QString BundleFactory::makeBundle(const BundleSpec &spec) const
{
    const QString bundle = QDir(m_root).filePath(spec.location);
    EXPECT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents/Resources"))) << bundle.toStdString();

    if (spec.writeInfoPlist) {
        QVariantMap info;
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
    spec.name = QFileInfo(location).completeBaseName();
    spec.shortVersion = QStringLiteral("1.0");
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconResource = QStringLiteral("AppIcon.icns");
    spec.iconColor = iconColor;
    return makeBundle(spec);
}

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
        xml.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encoder(xml);
    }
    case StringsForm::text:
    case StringsForm::textUtf16: {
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

void BundleFactory::writeStrings(const QString &bundlePath, const QString &language, const QVariantMap &strings,
                                 StringsForm form)
{
    writeBytes(bundlePath + QStringLiteral("/Contents/Resources/") + language
                   + QStringLiteral(".lproj/InfoPlist.strings"),
               stringsData(strings, form));
}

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
    const int side = std::min(1024, int(std::sqrt(double(approximateBytes) / 3.0)));
    QRandomGenerator random(side);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(large.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const quint32 noise = random.generate();
            line[x] = qRgba(qBound(0, color.red() ^ int(noise & 0xFF), 255), int((noise >> 8) & 0xFF),
                            int((noise >> 16) & 0xFF), 255);
        }
    }
    return encodeIcns(bitmaps);
}

void BundleFactory::makeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

void BundleFactory::makeWritable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

QString BundleFactory::makeLinkLoop(const QString &folder, const QString &linkName, const QString &target)
{
    QDir().mkpath(folder);
    const QString link = QDir(folder).filePath(linkName);
    EXPECT_TRUE(QFile::link(target.isEmpty() ? folder : target, link)) << link.toStdString();
    return link;
}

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

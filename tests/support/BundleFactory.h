#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace sorvella::testing {

enum class PlistForm { xml, binary };
enum class StringsForm { binary, xml, xmlUtf16, text, textUtf16 };
// How a deeply nested list is written: as XML, binary, binary whose innermost
// array holds the outermost again, binary whose every array holds the next one
// twice (a small file that unfolds into 2^depth nodes), or the old text form.
enum class NestingForm { xml, binary, binaryLoop, binaryShared, text };

// One chunk of an ICNS file: its four-letter type and its data.
struct IcnsChunk
{
    QByteArray type;
    QByteArray data;
};

// One ".app" fixture. Every Info.plist key is optional; `extraInfo` adds or
// overrides keys with values of any type (numbers, lists) to test type checks.
struct BundleSpec
{
    static QList<int> defaultIconSizes() { return {512, 256, 128, 32, 16}; }

    QString location; // folder path relative to the factory's root, e.g. "Utilities/Tool.app"
    std::optional<QString> bundleIdentifier;
    std::optional<QString> displayName;
    std::optional<QString> name;
    std::optional<QString> shortVersion;
    std::optional<QString> iconFile;
    std::optional<QString> iconName;
    QVariantMap extraInfo;
    bool writeInfoPlist = true;
    PlistForm plistForm = PlistForm::xml;

    // A solid-colour ICNS written into Contents/Resources under this file name
    // (e.g. "AppIcon.icns"); none when empty.
    QString iconResource;
    QColor iconColor = Qt::red;
    QList<int> iconSizes = defaultIconSizes();

    // language folder name -> InfoPlist.strings entries
    QMap<QString, QVariantMap> localizedStrings;
    StringsForm stringsForm = StringsForm::text;
};

// Writes real application bundles under a root folder.
class BundleFactory
{
public:
    explicit BundleFactory(QString root);

    QString root() const { return m_root; }
    // Writes the bundle and returns its absolute path.
    QString makeBundle(const BundleSpec &spec) const;
    // A bundle with an identifier, a name and a coloured icon, the common case.
    QString makeSimpleBundle(const QString &location, const QString &identifier, const QColor &iconColor) const;

    // Property lists written through libplist.
    static QByteArray plistData(const QVariantMap &dictionary, PlistForm form);
    static QByteArray stringsData(const QVariantMap &strings, StringsForm form);
    static void writeInfoPlist(const QString &bundlePath, const QVariantMap &dictionary, PlistForm form);
    static void writeStrings(const QString &bundlePath, const QString &language, const QVariantMap &strings,
                             StringsForm form);

    // A square of one colour at each pixel size.
    static QList<QImage> solidBitmaps(const QColor &color, const QList<int> &sizes);
    static QByteArray solidIcns(const QColor &color, const QList<int> &sizes);
    // An ICNS of about the given size: noise in the largest bitmap so PNG cannot shrink it.
    static QByteArray noisyIcns(const QColor &color, qsizetype approximateBytes);

    // ICNS files as other tools make them, chunk by chunk.
    static QByteArray icnsOfChunks(const QList<IcnsChunk> &chunks);
    static QByteArray pngData(const QColor &color, int size);
    // The start of a JPEG 2000 file: a chunk the Qt here cannot decode.
    static QByteArray jpeg2000Data();
    // An older 24-bit chunk ("is32", "il32", "ih32" or "it32" for 16, 32, 48
    // or 128 pixels, run-length coded) and the 8-bit mask chunk beside it.
    static QList<IcnsChunk> legacyChunks(const QColor &color, int size);
    // An ICNS made only of state variants ("tile", "over", "open", "drop",
    // "odrp"), each a nested icon set of one 128-pixel PNG chunk.
    static QByteArray stateVariantIcns(const QColor &color);

    // A dictionary with CFBundleIdentifier "com.example.deep", CFBundleName
    // "Deep App" and, under "Deep", arrays nested `depth` levels. Written by
    // hand: libplist itself would recurse through every level.
    static QByteArray deeplyNested(NestingForm form, int depth);

    // Takes away every write permission bit of the folder (the bundle itself).
    // Give it back with makeWritable before the test ends, or an ordinary
    // user cannot clean the temporary folder.
    static void makeReadOnly(const QString &path);
    static void makeWritable(const QString &path);
    // Files no bundle should hold: a named pipe no one writes to, and a link
    // to a device that never ends (/dev/zero). Each replaces nothing; the path must be free.
    static void makeNamedPipe(const QString &path);
    static void makeLinkToEndlessDevice(const QString &path);
    // A link inside `folder` that points back at `target` (by default the folder itself).
    static QString makeLinkLoop(const QString &folder, const QString &linkName, const QString &target = {});

    // What tests running as root use for write access: the owner's write bit,
    // as an ordinary user would meet it. Root would write through any mode.
    static bool isOwnerWritable(const QString &path);

    // The colour at the centre of a bitmap.
    static QColor centreColor(const QImage &bitmap);

private:
    QString m_root;
};

} // namespace sorvella::testing

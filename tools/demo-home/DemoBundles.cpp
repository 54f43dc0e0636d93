/*
 * Supplies a fixed list of sample applications and writes each one handed to it as a macOS-style
 * bundle on disk. demoApps() builds the list through small helpers that fill in the fields a row
 * does not mention. writeDemoBundle() then takes one entry, draws its icon at several sizes,
 * encodes them as ICNS, and writes the property list, the icon and, for localized entries, a
 * strings file. Write permission is removed last, once the bundle's content exists. Failures come
 * back as false with a message, including those thrown as FileError.
 */
#include "DemoBundles.h"

#include "model/IconTheme.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/IcnsEncoder.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace sorvella::demo {

namespace {

// Fills the aggregate in declaration order. The three empty strings mean no localized name, no
// localization folder and no development region, so writeDemoBundle writes no strings file.
DemoApp plain(QString location, QString identifier, QString name, QString version = u"1.0"_s)
{
    return DemoApp{std::move(location), std::move(identifier), std::move(name), std::move(version), {}, {}, {}, false};
}

// The folder is given without its .lproj suffix, which is added when the file is written. An empty
// region leaves the development region out of Info.plist, as for the Keynote entry.
DemoApp localized(QString location, QString identifier, QString name, QString version, QString localizedName,
                  QString folder, QString region)
{
    return DemoApp{std::move(location), std::move(identifier), std::move(name), std::move(version),
                   std::move(localizedName), std::move(folder), std::move(region), false};
}

// Wraps an entry made by another helper: it changes its own copy and returns it, so it combines
// with both plain and localized.
DemoApp readOnly(DemoApp app)
{
    app.readOnly = true;
    return app;
}

QByteArray infoPlist(const DemoApp &app)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(u"<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"_s);
    xml.writeStartElement(u"plist"_s);
    xml.writeAttribute(u"version"_s, u"1.0"_s);
    xml.writeStartElement(u"dict"_s);
    // A plist dictionary has no pair element; each key is followed directly by its value, so the
    // two must be written together and in this order. The XML writer escapes special characters in
    // both.
    const auto entry = [&xml](const QString &key, const QString &value) {
        xml.writeTextElement(u"key"_s, key);
        xml.writeTextElement(u"string"_s, value);
    };
    entry(u"CFBundleIdentifier"_s, app.bundleIdentifier);
    entry(u"CFBundleName"_s, app.name);
    entry(u"CFBundleShortVersionString"_s, app.version);
    // Must match the AppIcon.icns file that writeDemoBundle puts into Resources; the extension is
    // left out here.
    entry(u"CFBundleIconFile"_s, u"AppIcon"_s);
    entry(u"CFBundlePackageType"_s, u"APPL"_s);
    if (!app.developmentRegion.isEmpty())
        entry(u"CFBundleDevelopmentRegion"_s, app.developmentRegion);
    // Closes dict, then plist.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

QByteArray localizedStrings(const DemoApp &app)
{
    // Both keys get the same quoted name. For WeChat the first line reads "CFBundleDisplayName" =
    // "微信"; and the second repeats the value for CFBundleName.
    const QString quoted = u'"' + app.localizedName + u'"';
    return (u"\"CFBundleDisplayName\" = "_s + quoted + u";\n\"CFBundleName\" = "_s + quoted + u";\n"_s).toUtf8();
}

// Up to two letters that stand for the name: its capitals, else its first letters.
QString initials(const QString &name)
{
    // "Visual Studio Code" gives VS, since capitals after the second are ignored, and "iTerm"
    // gives just T. "zoom.us" has no capital and falls back to its first two characters, zo.
    QString letters;
    for (const QChar c : name) {
        if (c.isUpper() && letters.size() < 2)
            letters += c;
    }
    return letters.isEmpty() ? name.left(2) : letters;
}

// Draws a rounded gradient tile with the initials in white. Each size is drawn afresh from the
// same proportions rather than scaled down from a larger picture.
QImage iconBitmap(const QString &name, int index, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area outside the tile has to be cleared
    // explicitly.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Coordinates are given on a 1024 grid, where margins of 100 on both sides and a tile of 824
    // add up to the full width. At 16 pixels the unit is 1/64, so the tile is 12.875 pixels wide.
    const qreal unit = pixels / 1024.0;
    const QRectF tile(100 * unit, 100 * unit, 824 * unit, 824 * unit);
    // The index steps the hue by 47 degrees so that neighbouring entries differ clearly, and the
    // modulo keeps it in the valid range. Index 8 gives 376, which wraps to 16 for the top colour
    // and to 40 for the bottom one.
    const QColor top = QColor::fromHsv((index * 47) % 360, 150, 235);
    const QColor bottom = QColor::fromHsv((index * 47 + 24) % 360, 200, 170);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    QPainterPath shape;
    shape.addRoundedRect(tile, 185 * unit, 185 * unit);
    painter.fillPath(shape, fill);

    QFont font(u"Noto Sans CJK SC"_s);
    // At 16 pixels this is 5.16, cut to 5. The lower bound of 1 matters for very small images,
    // because Qt requires a pixel size above zero.
    font.setPixelSize(qMax(1, int(330 * unit)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, initials(name));
    // Painting is finished before the image is handed back, so no active painter still refers to
    // it.
    painter.end();
    return image;
}

} // namespace

// The rows vary on purpose in shape: some locations are nested, localized entries use either
// folder spelling with or without a region, and the file name need not equal the application name,
// as with Things3.app and Things.
QList<DemoApp> demoApps()
{
    return {
        plain(u"Google Chrome.app"_s, u"com.google.Chrome"_s, u"Google Chrome"_s, u"131.0.6778.86"_s),
        plain(u"Developer/Visual Studio Code.app"_s, u"com.microsoft.VSCode"_s, u"Visual Studio Code"_s, u"1.96.2"_s),
        plain(u"Developer/Cursor.app"_s, u"com.todesktop.230313mzl4w4u92"_s, u"Cursor"_s, u"0.44.9"_s),
        plain(u"Developer/Xcode.app"_s, u"com.apple.dt.Xcode"_s, u"Xcode"_s, u"16.2"_s),
        plain(u"Developer/Terminals/iTerm.app"_s, u"com.googlecode.iterm2"_s, u"iTerm"_s, u"3.5.10"_s),
        plain(u"Developer/Terminals/Warp.app"_s, u"dev.warp.Warp-Stable"_s, u"Warp"_s, u"0.2024.12"_s),
        plain(u"Developer/Docker.app"_s, u"com.docker.docker"_s, u"Docker"_s, u"4.37.1"_s),
        plain(u"Developer/GitHub Desktop.app"_s, u"com.github.GitHubClient"_s, u"GitHub Desktop"_s, u"3.4.12"_s),
        plain(u"Developer/Postman.app"_s, u"com.postmanlabs.mac"_s, u"Postman"_s, u"11.23.3"_s),
        plain(u"Design/Figma.app"_s, u"com.figma.Desktop"_s, u"Figma"_s, u"124.7.4"_s),
        plain(u"Design/Sketch.app"_s, u"com.bohemiancoding.sketch3"_s, u"Sketch"_s, u"101.5"_s),
        plain(u"Design/Adobe/Adobe Photoshop.app"_s, u"com.adobe.Photoshop"_s, u"Adobe Photoshop"_s, u"26.2"_s),
        plain(u"Design/Adobe/Adobe Illustrator.app"_s, u"com.adobe.Illustrator"_s, u"Adobe Illustrator"_s, u"29.1"_s),
        plain(u"Notion.app"_s, u"notion.id"_s, u"Notion"_s, u"4.3.0"_s),
        plain(u"Obsidian.app"_s, u"md.obsidian"_s, u"Obsidian"_s, u"1.7.7"_s),
        plain(u"Things3.app"_s, u"com.culturedcode.ThingsMac"_s, u"Things"_s, u"3.21.7"_s),
        plain(u"Todoist.app"_s, u"com.todoist.mac.Todoist"_s, u"Todoist"_s, u"9.9.2"_s),
        plain(u"Raycast.app"_s, u"com.raycast.macos"_s, u"Raycast"_s, u"1.88.4"_s),
        plain(u"Alfred 5.app"_s, u"com.runningwithcrayons.Alfred"_s, u"Alfred"_s, u"5.5.1"_s),
        plain(u"Slack.app"_s, u"com.tinyspeck.slackmacgap"_s, u"Slack"_s, u"4.41.105"_s),
        plain(u"Discord.app"_s, u"com.hnc.Discord"_s, u"Discord"_s, u"0.0.330"_s),
        plain(u"Telegram.app"_s, u"ru.keepcoder.Telegram"_s, u"Telegram"_s, u"11.5"_s),
        localized(u"WeChat.app"_s, u"com.tencent.xinWeChat"_s, u"WeChat"_s, u"3.8.9"_s, u"微信"_s, u"zh_CN"_s,
                  u"zh_CN"_s),
        readOnly(plain(u"zoom.us.app"_s, u"us.zoom.xos"_s, u"zoom.us"_s, u"6.3.1"_s)),
        plain(u"Spotify.app"_s, u"com.spotify.client"_s, u"Spotify"_s, u"1.2.52"_s),
        plain(u"IINA.app"_s, u"com.colliderli.iina"_s, u"IINA"_s, u"1.3.5"_s),
        plain(u"Final Cut Pro.app"_s, u"com.apple.FinalCut"_s, u"Final Cut Pro"_s, u"11.0"_s),
        localized(u"CapCut.app"_s, u"com.lemon.lvpro"_s, u"CapCut"_s, u"5.6.0"_s, u"剪映专业版"_s, u"zh-Hans"_s,
                  u"zh-Hans"_s),
        plain(u"Office/Microsoft Word.app"_s, u"com.microsoft.Word"_s, u"Microsoft Word"_s, u"16.92"_s),
        plain(u"Office/Microsoft Excel.app"_s, u"com.microsoft.Excel"_s, u"Microsoft Excel"_s, u"16.92"_s),
        plain(u"Office/Microsoft PowerPoint.app"_s, u"com.microsoft.Powerpoint"_s, u"Microsoft PowerPoint"_s,
              u"16.92"_s),
        localized(u"Office/iWork/Keynote.app"_s, u"com.apple.iWork.Keynote"_s, u"Keynote"_s, u"14.3"_s,
                  u"Keynote 讲演"_s, u"zh_CN"_s, {}),
        localized(u"Office/iWork/Pages.app"_s, u"com.apple.iWork.Pages"_s, u"Pages"_s, u"14.3"_s, u"Pages 文稿"_s,
                  u"zh-Hans"_s, {}),
        localized(u"Office/iWork/Numbers.app"_s, u"com.apple.iWork.Numbers"_s, u"Numbers"_s, u"14.3"_s,
                  u"Numbers 表格"_s, u"zh_CN"_s, {}),
        plain(u"Dropbox.app"_s, u"com.getdropbox.dropbox"_s, u"Dropbox"_s, u"214.4"_s),
        localized(u"Google Drive.app"_s, u"com.google.drivefs"_s, u"Google Drive"_s, u"102.0"_s,
                  u"Google 云端硬盘"_s, u"zh-Hans"_s, {}),
        plain(u"Browsers/Arc.app"_s, u"company.thebrowser.Browser"_s, u"Arc"_s, u"1.73.0"_s),
        plain(u"Browsers/Microsoft Edge.app"_s, u"com.microsoft.edgemac"_s, u"Microsoft Edge"_s, u"131.0.2903.112"_s),
        plain(u"Browsers/Firefox.app"_s, u"org.mozilla.firefox"_s, u"Firefox"_s, u"133.0.3"_s),
        plain(u"Utilities/Field Notes.app"_s, u"org.sorvella.demo.FieldNotes"_s, u"Field Notes"_s, u"2.1"_s),
    };
}

// The index only affects the icon's colours. The error pointer is written on failure alone and
// must not be null.
bool writeDemoBundle(const QString &applicationsFolder, const DemoApp &app, int index, QString *error)
{
    const QString bundle = applicationsFolder + u'/' + app.location;
    QList<QImage> bitmaps;
    for (int pixels : {1024, 512, 256, 128, 64, 32, 16})
        bitmaps << iconBitmap(app.name, index, pixels);
    const QByteArray icns = encodeIcns(bitmaps);
    // An empty result signals that encoding failed. Checking it before the first write means such
    // a failure leaves nothing on disk.
    if (icns.isEmpty()) {
        *error = u"could not encode the icon of "_s + app.name;
        return false;
    }
    // Turns the exceptions of the file layer into the boolean and message used here. Files written
    // before the failing one are left in place.
    try {
        writeFileAtomically(bundle + u"/Contents/Info.plist"_s, infoPlist(app));
        writeFileAtomically(bundle + u"/Contents/Resources/AppIcon.icns"_s, icns);
        if (!app.localizedName.isEmpty()) {
            writeFileAtomically(bundle + u"/Contents/Resources/"_s + app.localizationFolder
                                    + u".lproj/InfoPlist.strings"_s,
                                localizedStrings(app));
        }
    } catch (const FileError &failure) {
        *error = failure.description();
        return false;
    }
    // Has to follow the writes, since Contents could not be created inside a folder that is
    // already read-only.
    if (app.readOnly) {
        const QFileDevice::Permissions writable =
            QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // Clears just the write bits and keeps reading and traversal, so 0755 becomes 0555. This
        // applies to the bundle folder itself, not to the files and folders within it.
        if (!QFile::setPermissions(bundle, QFile::permissions(bundle) & ~writable)) {
            *error = u"could not make "_s + bundle + u" read-only"_s;
            return false;
        }
    }
    return true;
}

} // namespace sorvella::demo

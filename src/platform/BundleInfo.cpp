/*
 * Reads a bundle's property list and one localized table, and finds files in its resources. open()
 * must load Info.plist before it calls readLocalizedInfo, because the development region stored
 * there is one of the fallback languages. Both dictionaries are filled only during open();
 * afterwards the object just answers lookups. The two resource lookups end in resourceFile, which
 * checks the name before a path is built from it.
 */
#include "platform/BundleInfo.h"

#include "platform/PropertyList.h"
#include "platform/RegularFile.h"
#include "platform/StringsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace sorvella {

namespace {

// Info.plist and string tables are small; anything far larger is not one.
constexpr qint64 maximumTableSize = 16 * 1024 * 1024;

// A number, date or nested dictionary counts as absent; without the type check toString() would
// turn a number into text.
std::optional<QString> textValue(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

// Localization folders compare without case and with "_" taken as "-".
QString normalizedLanguage(QString name)
{
    // "zh_CN" and "ZH-cn" both become "zh-cn".
    return name.replace(u'_', u'-').toLower();
}

// Older bundles name their localizations in English words.
QString legacyLanguageName(const QString &languageCode)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("en"), QStringLiteral("English")},  {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("de"), QStringLiteral("German")},   {QStringLiteral("ja"), QStringLiteral("Japanese")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},  {QStringLiteral("it"), QStringLiteral("Italian")},
        {QStringLiteral("nl"), QStringLiteral("Dutch")},
    };
    // An unlisted code gives an empty string, which the caller leaves out.
    return names.value(languageCode);
}

// The localization folder names worth trying for one language tag, best first.
QStringList localizationCandidates(const QString &tag)
{
    // "zh-CN" gives zh-CN, zh-Hans, zh-CN, zh, and "en-US" gives en-US, en-US, en, English.
    // Repeats do no harm, since the caller stops at the first table it finds.
    QStringList names{tag};
    const QLocale locale(tag);
    const QString language = QLocale::languageToCode(locale.language());
    const QStringList parts = QString(tag).replace(u'_', u'-').split(u'-');
    if (locale.language() != QLocale::C && !language.isEmpty()) {
        const bool tagNamesScript = parts.size() > 1 && parts[1].size() == 4;
        // A second part of four letters is a script, as in "zh-Hant-TW". Chinese gets its script
        // even when the tag has none, because its folders are commonly named zh-Hans or zh-Hant.
        if (tagNamesScript || language == u"zh")
            names.append(language + u'-' + QLocale::scriptToCode(locale.script()));
        if (parts.size() > 1 && locale.territory() != QLocale::AnyTerritory)
            names.append(language + u'-' + QLocale::territoryToCode(locale.territory()));
        names.append(language);
        const QString legacy = legacyLanguageName(language);
        if (!legacy.isEmpty())
            names.append(legacy);
    } else if (!parts.isEmpty()) {
        // QLocale falls back to the C locale for a tag it does not know, so the text before the
        // first separator is tried as it stands.
        names.append(parts.first());
    }
    return names;
}

} // namespace

std::optional<BundleInfo> BundleInfo::open(const QString &bundlePath, const QStringList &languages)
{
    if (!QFileInfo(bundlePath).isDir())
        return std::nullopt;
    BundleInfo bundle;
    bundle.m_path = bundlePath;
    if (const auto data = readRegularFile(bundlePath + QStringLiteral("/Contents/Info.plist"), maximumTableSize)) {
        // A list whose root is not a dictionary is treated like a missing one.
        const auto list = parsePropertyList(*data);
        if (list && list->typeId() == QMetaType::QVariantMap)
            bundle.m_info = list->toMap();
    }
    if (!languages.isEmpty())
        bundle.readLocalizedInfo(languages);
    return bundle;
}

QStringList BundleInfo::preferredLanguages()
{
    return QLocale::system().uiLanguages();
}

QString BundleInfo::resourcesPath() const
{
    return m_path + QStringLiteral("/Contents/Resources");
}

std::optional<QString> BundleInfo::infoString(const QString &key) const
{
    return textValue(m_info, key);
}

std::optional<QString> BundleInfo::localizedInfoString(const QString &key) const
{
    return textValue(m_localizedInfo, key);
}

void BundleInfo::readLocalizedInfo(const QStringList &languages)
{
    QHash<QString, QString> folders;
    const QFileInfoList entries = QDir(resourcesPath()).entryInfoList({QStringLiteral("*.lproj")}, QDir::Dirs);
    for (const QFileInfo &entry : entries) {
        const QString key = normalizedLanguage(entry.completeBaseName());
        // Folders that differ only in case or separator share a key; the first one listed is kept.
        if (!folders.contains(key))
            folders.insert(key, entry.filePath());
    }
    if (folders.isEmpty())
        return;

    QStringList candidates;
    for (const QString &language : languages)
        candidates.append(localizationCandidates(language));
    if (const auto region = infoString(QStringLiteral("CFBundleDevelopmentRegion")))
        candidates.append(localizationCandidates(*region));
    // Order is preference: every fallback of the first language comes before the second language,
    // then the development region, and English last. For "de-AT" and a region of "ja", German,
    // Japanese and then English are tried.
    candidates.append({QStringLiteral("en"), QStringLiteral("English")});

    for (const QString &candidate : std::as_const(candidates)) {
        const QString folder = folders.value(normalizedLanguage(candidate));
        if (folder.isEmpty())
            continue;
        const QString table = folder + QStringLiteral("/InfoPlist.strings");
        // A folder without a table does not end the search, so a less exact match can still supply
        // the names.
        if (!QFileInfo(table).isFile())
            continue;
        if (const auto data = readRegularFile(table, maximumTableSize)) {
            if (const auto strings = parseStringsFile(*data))
                m_localizedInfo = *strings;
        }
        // The first table that exists settles the language, even when it cannot be read or parsed;
        // the localized dictionary then stays empty.
        return;
    }
}

// Only a whole part equal to ".." is refused: "a/../b.png" gives an empty result, while
// "icon..png" is an ordinary name.
QString BundleInfo::resourceFile(const QString &relativeName) const
{
    // Names come from the bundle's own list; none may climb out of the resources.
    if (relativeName.isEmpty() || relativeName.startsWith(u'/') || relativeName.split(u'/').contains(u".."))
        return {};
    const QString path = resourcesPath() + u'/' + relativeName;
    return QFileInfo(path).isFile() ? path : QString();
}

QString BundleInfo::pathForImageResource(const QString &name) const
{
    // The order is also the preference: for the name "App", App.icns is chosen over App.png.
    static const QStringList imageTypes = {
        QStringLiteral("icns"), QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif"),
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
    };
    // "App.png" is first tried as written, then as App.png.icns and so on. "Icon.v2" has no image
    // extension, so the search goes straight to Icon.v2.icns.
    const QString extension = QFileInfo(name).suffix().toLower();
    if (imageTypes.contains(extension)) {
        const QString path = resourceFile(name);
        if (!path.isEmpty())
            return path;
    }
    for (const QString &type : imageTypes) {
        const QString path = resourceFile(name + u'.' + type);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString BundleInfo::pathForResource(const QString &name, const QString &type) const
{
    return resourceFile(type.isEmpty() ? name : name + u'.' + type);
}

} // namespace sorvella

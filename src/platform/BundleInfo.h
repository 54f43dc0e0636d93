#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace sorvella {

// What an application bundle says about itself: "Contents/Info.plist" and,
// for the first of the given languages the bundle is localized for,
// "Contents/Resources/<language>.lproj/InfoPlist.strings".
class BundleInfo
{
public:
    // Nothing when the path is not a folder. A folder without a readable
    // Info.plist is still a bundle, with empty dictionaries. With no
    // languages no localized dictionary is read.
    static std::optional<BundleInfo> open(const QString &bundlePath, const QStringList &languages);

    // The user's interface languages, most preferred first (BCP 47 tags).
    static QStringList preferredLanguages();

    QString path() const { return m_path; }
    QString resourcesPath() const;
    const QVariantMap &infoDictionary() const { return m_info; }
    // Only the localized keys; empty when the bundle has no table for the languages.
    const QVariantMap &localizedInfoDictionary() const { return m_localizedInfo; }

    // A key's value when it is text.
    std::optional<QString> infoString(const QString &key) const;
    std::optional<QString> localizedInfoString(const QString &key) const;
    std::optional<QString> bundleIdentifier() const { return infoString(QStringLiteral("CFBundleIdentifier")); }

    // An image file in the resources named `name`, with the extension written
    // in the name or one of the image types added. Empty when there is none
    // or the name leads out of the resources.
    QString pathForImageResource(const QString &name) const;
    // The resource `name` of the given type (extension); with no type, `name` itself.
    QString pathForResource(const QString &name, const QString &type) const;

private:
    BundleInfo() = default;
    void readLocalizedInfo(const QStringList &languages);
    QString resourceFile(const QString &relativeName) const;

    QString m_path;
    QVariantMap m_info;
    QVariantMap m_localizedInfo;
};

} // namespace sorvella

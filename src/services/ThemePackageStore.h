#pragma once

#include "model/IconImage.h"
#include "model/IconTheme.h"
#include "model/ThemeIconAsset.h"

#include <QList>
#include <QString>

#include <optional>

namespace sorvella {

// Checks, installs, lists, imports and writes theme packages: folders holding
// "manifest.json" and the icon files it names. Installed packages live in the
// support folder's "Themes", each named after its id with ".icontheme".
// Throws ThemePackageStoreError, ThemeIconRendererError and FileError.
class ThemePackageStore
{
public:
    // The real support folder and the application's own resources.
    ThemePackageStore();
    // supportDirectory holds "Themes"; resourcesDirectory may hold "BundledThemes" (empty: none).
    ThemePackageStore(QString supportDirectory, QString resourcesDirectory);

    QString installedThemesDirectory() const;

    // Copies every resource package whose id is not installed yet; returns how many.
    int installBundledThemesIfNeeded() const;
    // Every valid installed package, sorted by name; invalid ones are left out.
    QList<IconTheme> loadInstalledThemes() const;
    // The package's theme, read in place; nothing is copied.
    IconTheme previewThemePackage(const QString &packageDirectory) const;
    // Installs the package, replacing an installed one with the same id only
    // once the new copy is in place; returns the installed theme.
    IconTheme importThemePackage(const QString &packageDirectory) const;

    // An export under way: the package folder, its manifest and the icon
    // folders are written; each icon file is then written by writeIcon, for
    // different icons from several threads at once if need be.
    class Export
    {
    public:
        qsizetype iconCount() const { return m_icons.size(); }
        // Copies the icon's file from the installed package, or draws it.
        void writeIcon(qsizetype index) const;

    private:
        friend class ThemePackageStore;
        struct Icon
        {
            ThemeIconAsset entry;
            QString file;
            std::optional<QString> copiedFrom;
        };
        IconTheme m_theme;
        QList<Icon> m_icons;
    };

    // Writes the theme as a package folder at the target, replacing what is there.
    void exportTheme(const IconTheme &theme, const QString &targetDirectory) const;
    // The first part of exportTheme; every entry's path is checked before any icon is written.
    Export beginExport(const IconTheme &theme, const QString &targetDirectory) const;
    // Writes an editable skeleton: a manifest for twelve applications and an empty "icons".
    void writeExampleThemePackage(const QString &targetDirectory) const;

private:
    IconTheme validatedTheme(const QString &packageDirectory) const;
    QList<ThemeIconAsset> defaultAssets(const IconTheme &theme) const;
    static IconImage generatedIcon(const ThemeIconAsset &asset, const IconTheme &theme);
    void refuseOverlappingTarget(const QString &target, const QString &sourceDirectory) const;

    QString m_supportDirectory;
    QString m_resourcesDirectory;
};

} // namespace sorvella

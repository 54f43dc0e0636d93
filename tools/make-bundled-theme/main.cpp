// Writes the theme package that ships among the application's resources. Its
// icons are drawn by the theme icon renderer and written by the package
// store's own export, so the package is exactly what an export would produce.

#include "model/IconTheme.h"
#include "platform/FileError.h"
#include "services/ThemeIconRendererError.h"
#include "services/ThemePackageStore.h"
#include "services/ThemePackageStoreError.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Assembles one theme in memory and has ThemePackageStore write it as a package into the folder
// named on the command line. candyRound fills the set of supported bundle identifiers and the map
// of icon assets from one table, so both hold the same keys. main names the package after the
// theme's id, gives the store a temporary support folder, and turns the three exception types it
// catches into a message and exit code 1.
IconTheme candyRound()
{
    const std::pair<const char16_t *, const char16_t *> apps[] = {
        {u"com.google.Chrome", u"Google Chrome"},
        {u"com.microsoft.VSCode", u"Visual Studio Code"},
        {u"com.todesktop.230313mzl4w4u92", u"Cursor"},
        {u"com.apple.dt.Xcode", u"Xcode"},
        {u"com.googlecode.iterm2", u"iTerm"},
        {u"dev.warp.Warp-Stable", u"Warp"},
        {u"com.docker.docker", u"Docker"},
        {u"com.github.GitHubClient", u"GitHub Desktop"},
        {u"com.figma.Desktop", u"Figma"},
        {u"notion.id", u"Notion"},
        {u"md.obsidian", u"Obsidian"},
        {u"com.raycast.macos", u"Raycast"},
        {u"com.tinyspeck.slackmacgap", u"Slack"},
        {u"com.hnc.Discord", u"Discord"},
        {u"ru.keepcoder.Telegram", u"Telegram"},
        {u"com.tencent.xinWeChat", u"微信"},
        {u"us.zoom.xos", u"Zoom"},
        {u"com.spotify.client", u"Spotify"},
        {u"company.thebrowser.Browser", u"Arc"},
        {u"org.mozilla.firefox", u"Firefox"},
    };

    IconTheme theme;
    theme.id = u"candy-round"_s;
    theme.name = u"糖果圆角"_s;
    theme.subtitle = u"明快的糖果色圆角，覆盖常用的开发、设计与沟通应用"_s;
    theme.style = ThemeVisualStyle::colorRound;
    for (const auto &[identifier, name] : apps) {
        const QString bundleIdentifier = QString::fromUtf16(identifier);
        theme.supportedBundleIDs.insert(bundleIdentifier);
        // The image path is relative and built from the identifier: notion.id becomes
        // icons/notion.id.png. A second row with the same identifier would replace the first
        // asset.
        theme.iconAssets.insert(bundleIdentifier, ThemeIconAsset{bundleIdentifier, QString::fromUtf16(name),
                                                                 u"icons/"_s + bundleIdentifier + u".png"_s});
    }
    return theme;
}

} // namespace

int main(int argc, char **argv)
{
    // QGuiApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before that. With offscreen no display is needed; a value the caller has already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Counted after QGuiApplication is built, because it removes the options Qt itself understands
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-bundled-theme <BundledThemes folder>\n");
        return 2;
    }

    // A throwaway support folder: the export must not see the user's installed themes.
    QTemporaryDir support;
    const IconTheme theme = candyRound();
    // A relative argument is resolved against the current folder: out gives
    // out/candy-round.icontheme below it.
    const QString target = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(theme.id + u".icontheme"_s);
    try {
        ThemePackageStore(support.path(), QString()).exportTheme(theme, target);
    } catch (const ThemePackageStoreError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const ThemeIconRendererError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const FileError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("wrote %s (%d icons)\n", qPrintable(target), int(theme.iconAssets.size()));
    return 0;
}

/*
 * Answers which applications a theme covers and where its icon file for one of them lies, and
 * supplies the built-in themes. Coverage depends on the bundle identifier alone, while an icon
 * path also needs a source directory and an asset entry. The built-in themes share one identifier
 * set and have no source directory, so iconURL gives nothing for them.
 */
#include "model/IconTheme.h"

#include "model/Hashing.h"
#include "platform/FileOperations.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// Counts records, not distinct identifiers: two copies of one application at different paths count
// as 2.
int IconTheme::matchedCount(const QList<AppIconRecord> &apps) const
{
    int count = 0;
    for (const AppIconRecord &app : apps) {
        if (supports(app))
            ++count;
    }
    return count;
}

// Exact, case-sensitive match. Assets play no part, so a supported application may still have no
// icon file in the theme.
bool IconTheme::supports(const AppIconRecord &app) const
{
    return supportedBundleIDs.contains(app.bundleIdentifier);
}

// Gives a plain file path, not a URL, and does not look at the disk; the file may be absent.
std::optional<QString> IconTheme::iconURL(const AppIconRecord &app) const
{
    if (!sourceDirectory)
        return std::nullopt;
    const auto asset = iconAssets.constFind(app.bundleIdentifier);
    if (asset == iconAssets.constEnd())
        return std::nullopt;
    return *sourceDirectory + u'/' + asset->file;
}

// Asks the disk on every call, so the answer can change while the theme stays the same.
bool IconTheme::hasExistingIconAsset(const AppIconRecord &app) const
{
    const std::optional<QString> path = iconURL(app);
    return path && isFileOrFolder(*path);
}

// Built on the first call and kept until the program ends, so the reference stays valid. A set has
// no fixed order; callers that need one must sort, as the state benchmark does. That benchmark's
// labels also state the count, 39.
const QSet<QString> &IconTheme::popularBundleIDs()
{
    static const QSet<QString> identifiers{
        u"com.google.Chrome"_s,
        u"com.microsoft.VSCode"_s,
        u"com.todesktop.230313mzl4w4u92"_s,
        u"com.apple.dt.Xcode"_s,
        u"com.googlecode.iterm2"_s,
        u"dev.warp.Warp-Stable"_s,
        u"com.docker.docker"_s,
        u"com.github.GitHubClient"_s,
        u"com.postmanlabs.mac"_s,
        u"com.figma.Desktop"_s,
        u"com.bohemiancoding.sketch3"_s,
        u"com.adobe.Photoshop"_s,
        u"com.adobe.Illustrator"_s,
        u"notion.id"_s,
        u"md.obsidian"_s,
        u"com.culturedcode.ThingsMac"_s,
        u"com.todoist.mac.Todoist"_s,
        u"com.raycast.macos"_s,
        u"com.runningwithcrayons.Alfred"_s,
        u"com.tinyspeck.slackmacgap"_s,
        u"com.hnc.Discord"_s,
        u"ru.keepcoder.Telegram"_s,
        u"com.tencent.xinWeChat"_s,
        u"us.zoom.xos"_s,
        u"com.spotify.client"_s,
        u"com.colliderli.iina"_s,
        u"com.apple.FinalCut"_s,
        u"com.lemon.lvpro"_s,
        u"com.microsoft.Word"_s,
        u"com.microsoft.Excel"_s,
        u"com.microsoft.Powerpoint"_s,
        u"com.apple.iWork.Keynote"_s,
        u"com.apple.iWork.Pages"_s,
        u"com.apple.iWork.Numbers"_s,
        u"com.getdropbox.dropbox"_s,
        u"com.google.drivefs"_s,
        u"company.thebrowser.Browser"_s,
        u"com.microsoft.edgemac"_s,
        u"org.mozilla.firefox"_s,
    };
    return identifiers;
}

// The order matters to callers that pick by position: the state benchmark takes the first as Glass
// Minimal and index 1 as Black Mono.
const QList<IconTheme> &IconTheme::samples()
{
    static const QList<IconTheme> themes = [] {
        const auto builtIn = [](QString id, QString name, QString subtitle, ThemeVisualStyle style) {
            return IconTheme{std::move(id), std::move(name), std::move(subtitle), style, popularBundleIDs(), false, {},
                             std::nullopt};
        };
        return QList<IconTheme>{
            builtIn(u"glass-minimal"_s, u"Glass Minimal"_s, u"清透、统一、适合浅色桌面"_s, ThemeVisualStyle::glassMinimal),
            builtIn(u"black-mono"_s, u"Black Mono"_s, u"黑白高对比，适合极简 Dock"_s, ThemeVisualStyle::blackMono),
            builtIn(u"color-round"_s, u"Color Round"_s, u"彩色圆角，保留品牌辨识度"_s, ThemeVisualStyle::colorRound),
        };
    }();
    return themes;
}

size_t qHash(const IconTheme &theme, size_t seed)
{
    // Each asset's hash seeds the next one, so every key and value counts; a theme without assets
    // contributes 0.
    size_t assets = 0;
    for (auto it = theme.iconAssets.cbegin(); it != theme.iconAssets.cend(); ++it)
        assets = qHashMulti(assets, it.key(), it.value());
    return qHashMulti(seed, theme.id, theme.name, theme.subtitle, theme.style, theme.supportedBundleIDs,
                      theme.requiresPro, assets, hashing::optionalValue(theme.sourceDirectory));
}

} // namespace sorvella

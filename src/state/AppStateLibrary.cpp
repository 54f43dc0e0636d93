/*
 * Runs the icon library's operations. Each one first claims the busy flag through beginOperation
 * and returns silently when another is in flight. The work then goes to the configuration store,
 * the panels or the workspace opener, and the outcome is reported and usually logged. Operations
 * that change the library reload m_libraryItems from the store rather than editing it in place, so
 * the list follows what was saved. libraryImage and exportFileName are plain lookups that claim
 * nothing.
 */
#include "state/AppState.h"

#include "services/WhitespaceTrimming.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/Panels.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

// Letters, marks and digits of every script, and the three separators kept as they are.
bool isAllowedInExportName(char32_t scalar)
{
    return QChar::isLetterOrNumber(scalar) || QChar::isMark(scalar) || scalar == U'-' || scalar == U'_'
           || scalar == U' ';
}

} // namespace

void AppState::reinstallBundledLibraryIcons()
{
    // Must be a named local: a temporary would release the flag at the end of this statement. The
    // destructor clears it on every return path, after the messages are emitted, so a slot that
    // directly answers one of them by starting another operation is refused.
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    int added = 0;
    try {
        // Returns how many icons were added; zero is a success with its own message.
        added = m_services->configurationStore.installBundledLibraryIconsIfNeeded(true);
    } catch (const std::exception &error) {
        const QString text = u"重新安装默认图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::importLibrary, text);
        return;
    }
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    const QString text = added < 1 ? u"默认图标已经都在图标库中。"_s
                                   : u"已重新安装 "_s + QString::number(added) + u" 个默认图标到图标库。"_s;
    succeedAndLog(OperationLogAction::importLibrary, text);
}

void AppState::importLibraryIcons()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    // The panel opens with the flag already held, so nothing else starts while the user chooses.
    // Cancelling leaves no message and no log entry.
    const QStringList paths = m_panels.openImageFiles(u"选择要加入图标库的图片文件"_s);
    if (paths.isEmpty())
        return;
    int imported = 0;
    int failed = 0;
    for (const QString &path : paths) {
        // The store keeps any bytes it is given; only a file that loads as an image belongs in the library.
        if (!imageAt(path)) {
            ++failed;
            continue;
        }
        try {
            m_services->configurationStore.importLibraryIcon(path);
            ++imported;
        } catch (const std::exception &) {
            // A failed file only raises the failed count.
            ++failed;
        }
    }
    // Reloaded once after the loop, whatever the outcome, so the icons of a partly failed import
    // appear as well.
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    if (imported < 1) {
        const QString text = u"没有成功导入图标。请确认文件格式为 PNG、JPG、TIFF 或 ICNS。"_s;
        failAndLog(OperationLogAction::importLibrary, text);
        return;
    }
    const QString text = u"已导入 "_s + QString::number(imported) + u" 个图标到图标库，失败 "_s
                         + QString::number(failed) + u" 个。"_s;
    // Five files of which two fail give 3 imported, 2 failed and a partial entry. With none
    // imported the branch above has already logged a failure.
    succeedAndLog(OperationLogAction::importLibrary, text, std::nullopt,
                  failed == 0 ? OperationLogResult::success : OperationLogResult::partial);
}

void AppState::collectSelectedAppIconIntoLibrary()
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<AppIconRecord> app = selectedApp();
    // selectedApp falls back to the first application, so this happens only with an empty list or
    // a selected id no longer listed. It is reported but not logged.
    if (!app) {
        reportFailure(u"请先选择一个应用，再收藏它的当前图标。"_s);
        return;
    }
    try {
        // The scan keeps a reduced bitmap for the list; the library keeps the icon at full size.
        const IconImage icon = m_services->scanner.fullSizeIcon(app->path);
        m_services->configurationStore.importLibraryImage(icon, app->name, app->bundleIdentifier + u".png"_s);
    } catch (const std::exception &error) {
        const QString text = u"收藏当前应用图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::importLibrary, text, app);
        return;
    }
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    const QString text = u"已将 "_s + app->name + u" 的当前图标收藏到图标库。"_s;
    succeedAndLog(OperationLogAction::importLibrary, text, app);
}

void AppState::applyLibraryIcon(IconLibraryItem item)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<AppIconRecord> app = selectedApp();
    if (!app) {
        reportFailure(u"请先在应用列表中选择一个要替换图标的应用。"_s);
        return;
    }
    try {
        // The same steps as a custom replacement.
        const AppliedIcon applied = applyCustomIconFile(
            *app, m_services->configurationStore.libraryIconURL(item.fileName), item.displayName);
        // Reached only once icon and record are both in place. If applyCustomIconFile throws, the
        // list entry stays as it was, matching the icon and record that were put back.
        markApp(*app, applied.record, CompatibilityStatus::mayNeedRefresh, applied.shownIcon);
        const QString text = u"已将图标库中的 "_s + item.displayName + u" 应用到 "_s + app->name + u"。"_s;
        succeedAndLog(OperationLogAction::applyLibrary, text, app);
    } catch (const std::exception &error) {
        const QString text = u"应用图库图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::applyLibrary, text, app);
    }
}

void AppState::deleteLibraryIcon(IconLibraryItem item)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    try {
        m_services->configurationStore.deleteLibraryItem(item);
    } catch (const std::exception &error) {
        const QString text = u"删除图库图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::deleteLibrary, text);
        return;
    }
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    // The item was passed by value, so its name is still valid after the list it may have come
    // from was replaced.
    const QString text = u"已从图标库删除 "_s + item.displayName + u"。"_s;
    succeedAndLog(OperationLogAction::deleteLibrary, text);
}

void AppState::renameLibraryIcon(IconLibraryItem item, QString displayName)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    try {
        m_services->configurationStore.renameLibraryItem(item, displayName);
    } catch (const std::exception &error) {
        const QString text = u"重命名图库图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::renameLibrary, text);
        return;
    }
    setLibraryItems(m_services->configurationStore.loadLibraryItems());
    // The item is the caller's copy and still carries the old name. The new one is shown without
    // its surrounding whitespace.
    const QString text = u"已将图库图标 "_s + item.displayName + u" 重命名为 "_s
                         + trimmedWhitespaceAndNewlines(displayName) + u"。"_s;
    succeedAndLog(OperationLogAction::renameLibrary, text);
}

void AppState::exportLibraryIcon(IconLibraryItem item)
{
    const ExclusiveOperation operation = beginOperation();
    if (!operation)
        return;
    const std::optional<QString> destination = m_panels.saveLocation(exportFileName(item), u"选择图库图标导出位置"_s);
    // A cancelled panel may answer with no value or an empty path; both end the operation
    // silently.
    if (!destination || destination->isEmpty())
        return;
    try {
        m_services->configurationStore.exportLibraryItem(item, *destination);
    } catch (const std::exception &error) {
        const QString text = u"导出图库图标失败："_s + errorDescription(error);
        failAndLog(OperationLogAction::exportLibrary, text);
        return;
    }
    const QString text = u"已导出图库图标："_s + QFileInfo(*destination).fileName() + u"。"_s;
    succeedAndLog(OperationLogAction::exportLibrary, text);
}

void AppState::revealLibraryIcon(IconLibraryItem item)
{
    // An empty path and a file that is gone get the same message, before the desktop is asked for
    // anything.
    const QString file = m_services->configurationStore.libraryIconURL(item.fileName);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        const QString text = u"图库图标文件不存在："_s + item.fileName + u"。"_s;
        failAndLog(OperationLogAction::revealLibrary, text);
        return;
    }
    // A refusal comes back as text rather than as an exception; no value means the file was shown.
    if (const std::optional<QString> refusal = m_services->workspaceOpener.reveal(file)) {
        failAndLog(OperationLogAction::revealLibrary, u"无法在 Finder 中显示 "_s + item.displayName + u"："_s + *refusal);
        return;
    }
    const QString text = u"已在 Finder 中显示 "_s + item.displayName + u"。"_s;
    succeedAndLog(OperationLogAction::revealLibrary, text);
}

std::optional<IconImage> AppState::libraryImage(const IconLibraryItem &item) const
{
    // Needs no busy flag, so pictures can still be fetched while an operation runs.
    const QString file = m_services->configurationStore.libraryIconURL(item.fileName);
    if (file.isEmpty())
        return std::nullopt;
    return imageAt(file);
}

// Suggests a name for the save panel. Display name " My Icon/2 " with stored file "x.icns" becomes
// " My Icon-2 ", then "My Icon-2", then "My-Icon-2.icns".
QString AppState::exportFileName(const IconLibraryItem &item) const
{
    const QStringList pieces = item.fileName.split(u'.', Qt::SkipEmptyParts);
    // The last piece counts as the extension even without a dot: "icon" gives "icon". Only an
    // empty name or one made of dots gives png.
    const QString extension = pieces.isEmpty() ? u"png"_s : pieces.last();

    QString name;
    // Whole code points, so a letter outside the basic plane is tested as one character instead of
    // two surrogates.
    for (const char32_t scalar : item.displayName.toUcs4()) {
        if (isAllowedInExportName(scalar))
            name += QString::fromUcs4(&scalar, 1);
        else
            name += u'-';
    }
    // Trimming must come before spaces turn into hyphens, or a leading space would survive as a
    // hyphen.
    name = trimmedWhitespaceAndNewlines(name);
    name.replace(u' ', u'-');
    // Happens only for a display name that is empty or all spaces; "//" has already become "--".
    if (name.isEmpty())
        name = u"Sorvella-Icon"_s;
    return name + u'.' + extension;
}

} // namespace sorvella

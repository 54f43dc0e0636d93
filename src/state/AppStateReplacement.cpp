#include "state/AppState.h"

#include "services/IconApplierError.h"
#include "state/AppServices.h"
#include "state/ErrorDescription.h"
#include "state/Panels.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace sorvella {

void AppState::chooseReplacementIcon(AppIconRecord app)
{
    const std::optional<QString> path = m_panels.openImageFile(u"选择要替换为的图标文件"_s);
    if (!path || path->isEmpty())
        return;
    std::optional<IconImage> image = imageAt(*path);
    if (!image) {
        reportFailure(IconApplierError(IconApplierError::Code::cannotLoadImage).description());
        return;
    }
    setPendingIconReplacement(PendingIconReplacement(std::move(app), *path, std::move(*image)));
}

void AppState::confirmIconReplacement(PendingIconReplacement pending)
{
    const AppIconRecord &app = pending.app;
    try {
        const IconReplacement record = applyCustomIconFile(app, pending.sourceURL, u"自定义图标"_s);
        setPendingIconReplacement(std::nullopt);
        markApp(app, record, CompatibilityStatus::mayNeedRefresh);
        const QString text = u"已替换 "_s + app.name + u" 的图标。Dock 或 Finder 可能需要刷新缓存。"_s;
        succeedAndLog(OperationLogAction::replaceCustom, text, app);
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        setPendingIconReplacement(std::nullopt);
        failAndLog(OperationLogAction::replaceCustom, text, app);
    }
}

void AppState::cancelIconReplacement()
{
    setPendingIconReplacement(std::nullopt);
}

void AppState::requestRestoreDefaultIcon(AppIconRecord app)
{
    if (app.replacement)
        setPendingRestoreApp(std::move(app));
    else
        reportFailure(u"这个应用当前没有保存的替换配置。"_s);
}

void AppState::restoreDefaultIcon(AppIconRecord app)
{
    try {
        m_services->iconApplier.restoreDefaultIcon(app.path);
        m_services->configurationStore.removeReplacement(app.bundleIdentifier);
        markApp(app, std::nullopt, CompatibilityStatus::supported);
        const QString text = u"已恢复 "_s + app.name + u" 的默认图标。"_s;
        succeedAndLog(OperationLogAction::restoreDefault, text, app);
    } catch (const std::exception &error) {
        const QString text = errorDescription(error);
        failAndLog(OperationLogAction::restoreDefault, text, app);
    }
}

IconReplacement AppState::applyCustomIconFile(const AppIconRecord &app, const QString &imagePath,
                                              const QString &displayName)
{
    ConfigurationStore &store = m_services->configurationStore;
    // Checked first so that a vanished or unreadable file fails as unreadable, not as a failed copy.
    if (!imageAt(imagePath))
        throw IconApplierError(IconApplierError::Code::cannotLoadImage);
    const std::optional<IconReplacement> previous = [&]() -> std::optional<IconReplacement> {
        const QMap<QString, IconReplacement> records = store.loadReplacements();
        const auto found = records.constFind(app.bundleIdentifier);
        return found == records.constEnd() ? std::nullopt : std::optional(*found);
    }();
    // The copy comes first: once the icon is set, a record must be able to name it.
    const QString fileName = store.copyIconIntoStore(imagePath, app.bundleIdentifier);
    m_services->iconApplier.applyIcon(imagePath, app.path);

    IconReplacement record = recordOfApp(app);
    record.source = IconReplacementSource::custom;
    record.displayName = displayName;
    record.iconFileName = fileName;
    record.appliedAt = currentTime();
    try {
        store.saveReplacement(record);
    } catch (const std::exception &) {
        putBackPreviousIcon(app.path, previous);
        throw;
    }
    return record;
}

void AppState::putBackPreviousIcon(const QString &bundlePath, const std::optional<IconReplacement> &previous)
{
    try {
        if (previous && previous->iconFileName) {
            const QString stored = m_services->configurationStore.storedIconURL(*previous->iconFileName);
            if (!stored.isEmpty() && QFileInfo::exists(stored)) {
                m_services->iconApplier.applyIcon(stored, bundlePath);
                return;
            }
        }
        m_services->iconApplier.restoreDefaultIcon(bundlePath);
    } catch (const std::exception &) {
        // Only the error that made the put-back necessary is reported.
    }
}

} // namespace sorvella

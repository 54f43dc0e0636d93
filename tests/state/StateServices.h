#pragma once

#include "state/AppServices.h"
#include "support/BundleFactory.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"

#include <QStringList>

#include <memory>

namespace sorvella::testing {

// The folders a state under test works in.
struct StateFolders
{
    ApplicationFolders applications;
    QString supportDirectory;
    QString resourcesDirectory;
    QString workingDirectory;

    // The layout below one root: the three application roots, "support", "resources" and "work".
    static StateFolders below(const QString &root)
    {
        return {{root + QStringLiteral("/Applications"), root + QStringLiteral("/home/Applications"),
                 root + QStringLiteral("/System/Applications")},
                root + QStringLiteral("/support"),
                root + QStringLiteral("/resources"),
                root + QStringLiteral("/work")};
    }

    // Read-only bundles are met as an ordinary user meets them, also when the tests run as root.
    Workspace workspace() const { return Workspace(applications.systemApplications, BundleFactory::isOwnerWritable); }
    ConfigurationStore store() const { return ConfigurationStore(supportDirectory, resourcesDirectory, workingDirectory); }
    // Recording stand-ins for killall and the file manager.
    AppServices services(std::shared_ptr<RecordingProcessRunner> runner,
                         std::shared_ptr<RecordingFileRevealer> revealer) const
    {
        return AppServices{AppScanner(applications, workspace(), {QStringLiteral("zh-Hans-CN")}),
                           IconApplier(workspace()),
                           store(),
                           ThemeIconRenderer(),
                           IconCacheRefresher(std::move(runner)),
                           ThemePackageStore(supportDirectory, resourcesDirectory),
                           WorkspaceOpener(std::move(revealer))};
    }
};

} // namespace sorvella::testing

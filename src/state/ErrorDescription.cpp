#include "state/ErrorDescription.h"

#include "platform/FileError.h"
#include "services/ConfigurationStoreError.h"
#include "services/IconApplierError.h"
#include "services/ThemeIconRendererError.h"
#include "services/ThemePackageStoreError.h"

namespace sorvella {

QString errorDescription(const std::exception &error)
{
    if (const auto *storeError = dynamic_cast<const ConfigurationStoreError *>(&error))
        return storeError->description();
    if (const auto *applierError = dynamic_cast<const IconApplierError *>(&error))
        return applierError->description();
    if (const auto *rendererError = dynamic_cast<const ThemeIconRendererError *>(&error))
        return rendererError->description();
    if (const auto *packageError = dynamic_cast<const ThemePackageStoreError *>(&error))
        return packageError->description();
    if (const auto *fileError = dynamic_cast<const FileError *>(&error))
        return fileError->description();
    return QString::fromUtf8(error.what());
}

} // namespace sorvella

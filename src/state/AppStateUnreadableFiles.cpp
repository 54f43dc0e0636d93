/*
 * Has configuration files that cannot be read moved aside and tells the user where each original
 * was kept.
 */
#include "state/AppState.h"

#include "state/AppServices.h"
#include "state/ErrorDescription.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sorvella {

void AppState::reportUnreadableStoreFiles()
{
    QList<KeptAsideFile> kept;
    try {
        kept = m_services->configurationStore.keepUnreadableFilesAside();
    } catch (const std::exception &error) {
        reportFailure(u"配置文件无法读取，也未能将其移到一旁："_s + errorDescription(error));
        return;
    }
    QStringList lines;
    for (const KeptAsideFile &file : std::as_const(kept))
        lines.append(u"无法读取配置文件 "_s + file.fileName + u"。原文件已保留为 "_s + file.keptAtPath + u"。"_s);
    // One report carries a line for each file; with nothing kept aside, no failure is reported.
    if (!lines.isEmpty())
        reportFailure(lines.join(u'\n'));
}

} // namespace sorvella

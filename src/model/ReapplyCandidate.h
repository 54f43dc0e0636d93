#pragma once

#include "model/AppIconRecord.h"
#include "model/EnumText.h"

namespace sorvella {

enum class ReapplyReason { appUpdated, appModified, appMoved, iconFileMissing };

template <>
QList<ReapplyReason> allCases<ReapplyReason>();
QString rawText(ReapplyReason reason);
QString title(ReapplyReason reason);

// An application whose saved replacement no longer matches the installed bundle.
struct ReapplyCandidate
{
    QString id; // the application record's id
    AppIconRecord app;
    ReapplyReason reason = ReapplyReason::appUpdated;

    bool operator==(const ReapplyCandidate &) const = default;
};

size_t qHash(const ReapplyCandidate &candidate, size_t seed = 0);

} // namespace sorvella

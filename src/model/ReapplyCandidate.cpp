/*
 * Supplies the list of reasons, their raw texts and Chinese titles, and the hash of a candidate. A
 * new reason must be added to the list and to both switches.
 */
#include "model/ReapplyCandidate.h"

using namespace Qt::StringLiterals;

namespace sorvella {

template <>
QList<ReapplyReason> allCases<ReapplyReason>()
{
    return {
        ReapplyReason::appUpdated,
        ReapplyReason::appModified,
        ReapplyReason::appMoved,
        ReapplyReason::iconFileMissing,
    };
}

QString rawText(ReapplyReason reason)
{
    switch (reason) {
    case ReapplyReason::appUpdated:
        return u"appUpdated"_s;
    case ReapplyReason::appModified:
        return u"appModified"_s;
    case ReapplyReason::appMoved:
        return u"appMoved"_s;
    case ReapplyReason::iconFileMissing:
        return u"iconFileMissing"_s;
    }
    // Reached only when the value is none of the enumerators.
    return {};
}

QString title(ReapplyReason reason)
{
    switch (reason) {
    case ReapplyReason::appUpdated:
        return u"应用版本已变化"_s;
    case ReapplyReason::appModified:
        return u"应用文件已变化"_s;
    case ReapplyReason::appMoved:
        return u"应用安装路径已变化"_s;
    case ReapplyReason::iconFileMissing:
        return u"图标文件缺失"_s;
    }
    return {};
}

// Covers the same three fields as operator==, so candidates that compare equal also hash equal, as
// QSet and QHash require.
size_t qHash(const ReapplyCandidate &candidate, size_t seed)
{
    return qHashMulti(seed, candidate.id, candidate.app, candidate.reason);
}

} // namespace sorvella

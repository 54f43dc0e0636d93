#pragma once

#include "model/IconReplacement.h"
#include "model/JsonForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace sorvella {

// One bundle a run is changing, as the run's journal keeps it: enough to tell,
// after the run was stopped, which of the two records the bundle now agrees with.
struct RunJournalTarget
{
    // The record before the run; none when there was none.
    std::optional<IconReplacement> recordBefore;
    // The bundle's modification date before the run, in whole seconds.
    std::optional<QDateTime> dateBefore;
    // The record the run gives the bundle once it carries the new icon; it
    // names the bundle and its path.
    IconReplacement recordAfter;
    // Lowercase hexadecimal SHA-256 of the "Icon\r" bytes the run writes;
    // none when the run sets the stored copy that recordAfter names.
    std::optional<QString> iconChecksum;

    bool operator==(const RunJournalTarget &) const = default;
};

QJsonObject toJson(const RunJournalTarget &target);
template <>
std::optional<RunJournalTarget> fromJson<RunJournalTarget>(const QJsonValue &value);

} // namespace sorvella

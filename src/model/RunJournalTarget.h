#pragma once

#include "model/IconReplacement.h"
#include "model/JsonForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace sorvella {

// A bundle's custom icon as a journal keeps it: the lowercase hexadecimal
// SHA-256 of its "Icon\r" bytes, none when the bundle has no custom icon.
struct JournaledIcon
{
    std::optional<QString> checksum;

    bool operator==(const JournaledIcon &) const = default;
};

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
    // The custom icon the bundle showed before the run, where settling would
    // date a record put back; absent elsewhere, and in journals written
    // before it was kept.
    std::optional<JournaledIcon> iconBefore;

    bool operator==(const RunJournalTarget &) const = default;
};

QJsonObject toJson(const RunJournalTarget &target);
template <>
std::optional<RunJournalTarget> fromJson<RunJournalTarget>(const QJsonValue &value);

} // namespace sorvella

#pragma once

#include "platform/StagedFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace sorvella {

// Puts the staged files of many steps in place at once, with one flush for
// all, on the operation pool while the GUI thread keeps painting (a flush may
// wait on the disk). For each step, in order: none when it had no file or its
// file is now in place, else the error's text.
QList<std::optional<QString>> commitStagedFiles(const QList<std::optional<StagedFile>> &files);

// The same for icon files staged on bundles (IconApplier::stagePreparedIcon):
// applyFailed's text where an icon is not set.
QList<std::optional<QString>> setStagedIcons(const QList<std::optional<StagedFile>> &icons);

} // namespace sorvella

#pragma once

#include <QByteArray>
#include <QString>

namespace sorvella {

// Writes the whole content to a temporary file in the target's folder, then
// renames it over the target: readers see the old file or the new one, never
// a part. Creates the folder first. A link at the target is replaced, not
// followed. Throws FileError.
void writeFileAtomically(const QString &path, const QByteArray &content);

// Reads a whole file. Throws FileError.
QByteArray readWholeFile(const QString &path);

} // namespace sorvella

#pragma once

#include <QString>

#include <functional>

namespace sorvella {

// Whether anything is at the path: a file, a folder, or a link, even one
// whose target is gone.
bool pathExists(const QString &path);

// Whether a regular file or a folder is at the path, links followed. A pipe,
// a device, a socket or a broken link is neither: no folder copy brings it
// along and no picture can be read from it, so it counts as missing.
bool isFileOrFolder(const QString &path);

// `stem` + `suffix` when nothing is there, else the first free of
// `stem` + "-2" + `suffix`, "-3"...: a new name never replaces an earlier one.
QString firstFreePath(const QString &stem, const QString &suffix = {});

// One plain file name: not empty, not "." or "..", no "/" and no NUL.
// Names from stored records are used only when they pass this test.
bool isPlainFileName(const QString &name);

// `folder` + "/" + `fileName` when the name is one plain file name and the
// entry, its links resolved, lies inside the folder; empty otherwise, so a
// name from a stored record never reaches a file elsewhere.
QString entryInsideFolder(const QString &folder, const QString &fileName);

// True when `inner` is `outer` itself or lies inside it, after both are made
// absolute and their links resolved as far as they exist.
bool isSameOrInside(const QString &inner, const QString &outer);

// Creates the folder and its parents. Throws FileError.
void makeFolder(const QString &path);

// Copies a folder tree. Only folders and regular files are copied; links and
// special files are left out, and so are files whose name `leaveOut` accepts.
// The target must not exist. Throws FileError.
void copyFolderTree(const QString &source, const QString &target,
                    const std::function<bool(const QString &fileName)> &leaveOut = {});

// Copies one regular file, replacing the target. Throws FileError.
void copyFile(const QString &source, const QString &target);

// Removes a file, a link or a whole folder tree; nothing when absent. Throws FileError.
void removePath(const QString &path);

// Renames within one file system. Throws FileError.
void movePath(const QString &source, const QString &target);

} // namespace sorvella

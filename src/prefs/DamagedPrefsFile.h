#pragma once
// A preferences file that cannot be read as one (random bytes, another program's file, one far
// larger than any real preferences): it is kept beside the new one under a name of its own, so
// the quit's save of the defaults never overwrites what the user may want back, and the user
// is told once (the next start finds no damaged file in its place).
#include "platform/system/FolderItem.h"

#include <QtCore/QStringList>

#include <cstdint>

namespace Prefsmodule {

// No real preferences file comes near this: a larger one is not read at all.
inline constexpr int64_t maxprefsbytes = int64_t(16) << 20;
// The most connections, favourites and history entries read from one file.
inline constexpr int64_t maxlistentries = 1000;

// Renames `file` to "<name>.damaged" (or "<name>.damaged-<date and time>" when that is taken)
// and tells the user where it went; returns the new path, empty when it could not be renamed.
QString keepdamagedfile(const platform::FolderItem &file);
// The same for a file whose first line is intact but whose fields named in `damaged` could not
// be read: the user is told which they are, and that the others were read.
QString keeppartlydamagedfile(const platform::FolderItem &file, const QStringList &damaged);

} // namespace Prefsmodule

#pragma once
// Where a big table's rows' file lives: an unnamed file (gone with the process, no name for
// another user to open) on a disk. The temporary folder serves when it is on one; a temporary
// folder held in memory (a tmpfs /tmp, as many desktops mount it) would save nothing and take
// the machine's memory besides, so the rows then go to the user's cache folder, created
// owner-only where it is missing. Where neither is on a disk there is no file and the rows stay
// in the process's memory.
// Any thread.
namespace platform::RowFileFolder {

// A new unnamed file, readable and writable by its owner only, or -1.
int OpenUnnamedFile();

} // namespace platform::RowFileFolder

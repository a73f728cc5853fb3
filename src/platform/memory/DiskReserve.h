#pragma once
// The room the rows' file leaves free on its file system, so that other programs never meet a
// disk the program filled: 5 % of the file system, at most 1 GB. A block the reserve cannot
// spare is not taken from the disk, and the rows go on in memory (then the memory budget's
// message stops the load), as with no file at all.
// Any thread.
#include <cstdint>

namespace platform::DiskReserve {

// The reserve on a file system of `totalBytes`.
int64_t Of(int64_t totalBytes);
// Whether `bytes` more on the file system of `fd` leave its reserve free (false when its free
// space cannot be read).
bool Spares(int fd, int64_t bytes);

} // namespace platform::DiskReserve

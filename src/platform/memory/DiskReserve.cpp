#include "platform/memory/DiskReserve.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace platform::DiskReserve {

int64_t Of(int64_t totalBytes) { return std::min(totalBytes / 20, int64_t(1) << 30); }

bool Spares(int fd, int64_t bytes)
{
    struct statvfs room {};
    if (::fstatvfs(fd, &room) != 0)
        return false;
    const auto unit = int64_t(room.f_frsize);
    // What others than the system's own may still write: what `df` shows as available.
    const int64_t available = int64_t(room.f_bavail) * unit;
    return available - bytes >= Of(int64_t(room.f_blocks) * unit);
}

} // namespace platform::DiskReserve

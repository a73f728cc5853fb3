/*
 * Writes a byte array to a descriptor in a loop, optionally followed by fsync.
 */
#include "platform/system/FileWriting.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool FileWriting::writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could repeat without progress.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool FileWriting::writeAllSynced(int fd, const QByteArray &bytes) { return writeAll(fd, bytes) && ::fsync(fd) == 0; }

} // namespace platform

#pragma once
// Bytes written whole through a file descriptor. write(2) may take fewer bytes than it was given
// (a pipe with a small buffer, a signal arriving part-way, the last blocks of a full disk) or be
// interrupted before it took any (EINTR): both go on with what is left, until every byte is
// written or a real error stops the write. The small files that a crash or a later start must
// find complete (the recovery record's spare, a conversion's record) are written through here.
#include <QtCore/QByteArray>

namespace platform {

class FileWriting {
public:
    // True when every byte of `bytes` went to `fd`; false with errno telling why not.
    static bool writeAll(int fd, const QByteArray &bytes);
    // writeAll, then the file's data on the disk (fsync) before it returns true.
    static bool writeAllSynced(int fd, const QByteArray &bytes);
};

} // namespace platform

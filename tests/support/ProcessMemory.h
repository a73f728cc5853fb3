#pragma once
// This process's resident and peak resident memory, read from /proc, for checks and benchmarks
// of how much a large result holds. The peak can be reset to the resident figure.
#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <cstdint>

namespace ProcessMemory {

// A "VmRSS:"-style field of /proc/self/status, in bytes (0 when it cannot be read).
inline int64_t statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}
inline int64_t residentBytes() { return statusBytes("VmRSS:"); }
inline int64_t peakBytes() { return statusBytes("VmHWM:"); }
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace ProcessMemory

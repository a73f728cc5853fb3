#include "platform/memory/MemoryBudget.h"

#include "platform/memory/BlockPool.h"
#include "platform/text/Text.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <sys/resource.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int64_t kMb = 1024 * 1024;
// Room kept for the rest of the program (windows, pictures, threads' stacks and arenas, the
// database's cache, a sort's order): at least this much, and a quarter of what there is.
constexpr int64_t kRoomFloor = 192 * kMb;
constexpr int64_t kRoomShare = 4;
// Of an address-space limit, this share stays free after a stop (the window's work then).
constexpr int64_t kReserveShare = 8;
// A limit above this is no limit (cgroup v1 writes "no limit" as a number near 2^63).
constexpr int64_t kUnlimited = int64_t(1) << 60;

// Charges are per block (a large page, or a row block from the C library): a lock costs little
// there, and lets a load read what others hold and what it holds itself at one moment.
std::mutex chargeMutex;
std::atomic<int64_t> heldBytes{0}; // written under chargeMutex
std::atomic<int> releasing{0};
thread_local std::atomic<int64_t> *countedTo = nullptr;

// The address-space limit met last and what it left rows then (rows held included).
std::mutex limitMutex;
int64_t knownAddressSpace = -1; // guarded by limitMutex
int64_t leftForRows = -1;       // guarded by limitMutex

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A "Name:   1234 kB" field of a /proc file, in bytes; -1 when absent.
int64_t kilobyteField(const QByteArray &text, const char *name)
{
    for (const QByteArray &line : text.split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// A number file of the control group ("max" or a huge number: none); -1 when none.
int64_t groupNumber(const QString &path)
{
    bool ok = false;
    const int64_t value = readAll(path).trimmed().toLongLong(&ok);
    return ok && value < kUnlimited ? value : -1;
}

// The lowest limit less use along the group's path up to the root, as a group's limit also
// bounds its children's.
int64_t groupLeftAlong(QString dir, const QString &root, const char *limitFile, const char *usageFile)
{
    int64_t left = -1;
    while (true) {
        const int64_t limit = groupNumber(dir + QLatin1Char('/') + QLatin1String(limitFile));
        const int64_t used = groupNumber(dir + QLatin1Char('/') + QLatin1String(usageFile));
        if (limit >= 0)
            left = std::max<int64_t>(0, left < 0 ? limit - used : std::min(left, limit - used));
        if (dir.size() <= root.size())
            return left;
        dir.truncate(std::max(dir.lastIndexOf(QLatin1Char('/')), qsizetype(root.size())));
    }
}

int64_t groupLeft()
{
    for (const QByteArray &line : readAll(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() < 3)
            continue;
        const QString path = QString::fromUtf8(parts[2]).trimmed();
        const QString relative = path == QLatin1String("/") ? QString() : path;
        if (parts[0] == "0" && parts[1].isEmpty()) { // cgroup v2
            const QString root = QStringLiteral("/sys/fs/cgroup");
            return groupLeftAlong(root + relative, root, "memory.max", "memory.current");
        }
        if (parts[1].split(',').contains("memory")) { // cgroup v1
            const QString root = QStringLiteral("/sys/fs/cgroup/memory");
            return groupLeftAlong(root + relative, root, "memory.limit_in_bytes", "memory.usage_in_bytes");
        }
    }
    return -1;
}

int64_t addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    const int64_t used = kilobyteField(readAll(QStringLiteral("/proc/self/status")), "VmSize:");
    return std::max<int64_t>(0, int64_t(limit.rlim_cur) - std::max<int64_t>(used, 0));
}

} // namespace

MemoryBudget::Limits MemoryBudget::CurrentLimits()
{
    Limits limits;
    limits.addressSpaceLeft = addressSpaceLeft();
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        limits.addressSpace = int64_t(limit.rlim_cur);
    limits.groupLeft = groupLeft();
    limits.available = kilobyteField(readAll(QStringLiteral("/proc/meminfo")), "MemAvailable:");
    return limits;
}

int64_t MemoryBudget::LimitFor(const Limits &limits, int64_t held)
{
    int64_t lowest = std::numeric_limits<int64_t>::max() / 4;
    for (int64_t left : {limits.addressSpaceLeft, limits.groupLeft, limits.available})
        if (left >= 0)
            lowest = std::min(lowest, left);
    const int64_t total = lowest + std::max<int64_t>(held, 0);
    const int64_t reserve = limits.addressSpace > 0 ? limits.addressSpace / kReserveShare : 0;
    const int64_t room = std::max({kRoomFloor, total / kRoomShare, reserve});
    return std::max(total - room, total / 2);
}

// An installation may give the rows less than the system allows: QS_MEMORY_LIMIT, in bytes.
int64_t MemoryBudget::ConfiguredLimit()
{
    bool ok = false;
    const qlonglong bytes = qEnvironmentVariable("QS_MEMORY_LIMIT").toLongLong(&ok);
    return ok && bytes > 0 ? int64_t(bytes) : -1;
}

// Blocks the pool keeps are free for rows: they count as what the load may use.
MemoryBudget MemoryBudget::ForLoad()
{
    const int64_t kept = int64_t(BlockPool::KeptBlocks() * BlockPool::kBlockBytes);
    const int64_t held = Held() + kept;
    Limits limits = CurrentLimits();
    if (limits.addressSpaceLeft >= 0) {
        // Under an address-space limit every thread's own allocator arena reserves 64 MB of
        // it, used or not: a few shared arenas leave that room to the program.
        static const bool fewArenas = mallopt(M_ARENA_MAX, 2) == 1;
        (void)fewArenas;
        const std::lock_guard<std::mutex> lock(limitMutex);
        if (knownAddressSpace != limits.addressSpace) {
            knownAddressSpace = limits.addressSpace;
            leftForRows = limits.addressSpaceLeft + held;
        }
        limits.addressSpaceLeft = std::max<int64_t>(0, leftForRows - held);
    }
    const int64_t limit = LimitFor(limits, held);
    const int64_t configured = ConfiguredLimit();
    return MemoryBudget(configured > 0 ? std::min(limit, configured) : limit);
}

void MemoryBudget::ReleaseBegins() { releasing.fetch_add(1, std::memory_order_relaxed); }

void MemoryBudget::ReleaseEnds() { releasing.fetch_sub(1, std::memory_order_release); }

bool MemoryBudget::Releasing() { return releasing.load(std::memory_order_relaxed) > 0; }

// Polled: a condition variable would itself be a static the ending thread still touches.
bool MemoryBudget::AwaitReleases(int boundMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (releasing.load(std::memory_order_acquire) > 0) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void MemoryBudget::Charge(int64_t bytes)
{
    const std::lock_guard<std::mutex> lock(chargeMutex);
    heldBytes.fetch_add(bytes, std::memory_order_relaxed);
    if (countedTo != nullptr)
        countedTo->fetch_add(bytes, std::memory_order_relaxed);
}

// A release is never taken off an account: what a scope frees may be another's rows (the old
// rows a load replaces, let go of as its first rows arrive).
void MemoryBudget::Release(int64_t bytes)
{
    const std::lock_guard<std::mutex> lock(chargeMutex);
    heldBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

MemoryBudget::CountingTo::CountingTo(std::atomic<int64_t> &account) : previous_(countedTo) { countedTo = &account; }

MemoryBudget::CountingTo::~CountingTo() { countedTo = previous_; }

int64_t MemoryBudget::HeldBeside(const std::atomic<int64_t> &account)
{
    const std::lock_guard<std::mutex> lock(chargeMutex);
    return heldBytes.load(std::memory_order_relaxed) - account.load(std::memory_order_relaxed);
}

int64_t MemoryBudget::Held() { return heldBytes.load(std::memory_order_relaxed); }

QString MemoryBudget::StoppedMessage(int64_t shown, int64_t total)
{
    const QString number = QStringLiteral("#,###,##0");
    return QStringLiteral("Not all rows fit in the memory this program may use: %1 of %2 rows are shown. To see "
                          "the rest, use Get with a limit and a start (or LIMIT and OFFSET in a query).")
        .arg(Format(double(shown), number), Format(double(total), number));
}

void MemoryBudget::GiveBackUnused()
{
    BlockPool::Empty();
    malloc_trim(0);
}

} // namespace platform

#include "platform/memory/SpilledBlocks.h"

#include "platform/memory/BlockPool.h"
#include "platform/memory/DiskReserve.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/memory/RowFileFolder.h"
#include "platform/memory/SecretMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::SpilledBlocks {

namespace {

constexpr size_t kBytes = BlockPool::kBlockBytes;
// The watcher looks when told that rows were written or read in bulk, and lets the pages go once
// this much more of the file is mapped than after its last pass.
constexpr int64_t kGrowth = int64_t(4) * 1024 * 1024;

// A block's first page is memory of the process's own, not of the file: it holds the block's
// header, whose reference count every row handle made or let go writes, and a fault on the file
// maps the whole large folio around it (about a megabyte). A pass over every row's handle (a
// sort's new order, a grid let go) so touches no page of the file.
size_t ownBytes()
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return page;
}

// Never destroyed: the watcher may still be waiting on it while the process ends.
struct Arena {
    std::mutex mutex;
    std::condition_variable wake;
    bool opened = false;
    int fd = -1;
    size_t length = 0; // the file's length in blocks
    std::vector<size_t> freeSlots;
    std::unordered_map<void *, size_t> live; // a block in use and its slot in the file
    bool watching = false;
    bool told = false; // rows were written or read in bulk since the watcher last looked
};

Arena &arena()
{
    static Arena *const shared = new Arena;
    return *shared;
}

// The process's mapped file pages (the rows' and the program's own code), in bytes.
int64_t mappedFileBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    // size resident shared ...: the third field counts file and shared pages.
    char *at = text;
    for (int field = 0; field < 2; ++field)
        std::strtoll(at, &at, 10);
    return std::strtoll(at, nullptr, 10) * int64_t(sysconf(_SC_PAGESIZE));
}

// A shared file mapping: the pages stay in the file.
void letGo(void *block) { ::madvise(static_cast<char *>(block) + ownBytes(), kBytes - ownBytes(), MADV_DONTNEED); }

// Called with the mutex held.
void coolLocked(Arena &shared)
{
    for (const auto &[block, slot] : shared.live)
        letGo(block);
}

void watch()
{
    Arena &shared = arena();
    std::unique_lock<std::mutex> lock(shared.mutex);
    int64_t cooled = mappedFileBytes();
    for (;;) {
        if (shared.live.empty()) {
            shared.wake.wait(lock, [&] { return !shared.live.empty(); });
            cooled = mappedFileBytes();
        }
        shared.wake.wait(lock, [&] { return shared.told || shared.live.empty(); });
        shared.told = false;
        if (shared.live.empty())
            continue;
        const int64_t mapped = mappedFileBytes();
        if (mapped < cooled + kGrowth) {
            cooled = std::min(cooled, mapped); // blocks given back
            continue;
        }
        // Under the mutex: a block given back meanwhile could be another's memory by then.
        coolLocked(shared);
        cooled = mappedFileBytes();
    }
}

// The block's address: aligned to its size, within a reservation cut to it.
void *mapSlot(int fd, size_t slot)
{
    void *reserved = ::mmap(nullptr, 2 * kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    auto *start = static_cast<char *>(reserved);
    auto *block = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(start) + kBytes - 1) & ~uintptr_t(kBytes - 1));
    if (::mmap(block, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, off_t(slot * kBytes)) == MAP_FAILED) {
        ::munmap(start, 2 * kBytes);
        return nullptr;
    }
    if (::mmap(block, ownBytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
        MAP_FAILED) {
        ::munmap(start, 2 * kBytes);
        return nullptr;
    }
    // A read maps the few pages around it, not a large folio of the file: a pass that lets go
    // of what it read (LetGo) then holds little, whatever order it reads the rows in.
    ::madvise(block, kBytes, MADV_RANDOM);
    ::madvise(block, kBytes, MADV_NOHUGEPAGE);
    if (block > start)
        ::munmap(start, size_t(block - start));
    char *end = block + kBytes;
    if (start + 2 * kBytes > end)
        ::munmap(end, size_t(start + 2 * kBytes - end));
    return block;
}

} // namespace

void *Take()
{
    if (SecretMemory::MayHoldDecryptedRows())
        return nullptr;
    Arena &shared = arena();
    std::unique_lock<std::mutex> lock(shared.mutex);
    if (!shared.opened) {
        shared.opened = true;
        shared.fd = RowFileFolder::OpenUnnamedFile();
    }
    if (shared.fd < 0)
        return nullptr;
    size_t slot = shared.length;
    if (!shared.freeSlots.empty()) {
        slot = shared.freeSlots.back();
        shared.freeSlots.pop_back();
    } else {
        ++shared.length;
    }
    // Reserved whole now: a page of a mapped file written later with the disk full would end the
    // process. Never into the room the file system keeps for other programs.
    void *block = DiskReserve::Spares(shared.fd, int64_t(kBytes)) &&
                          ::fallocate(shared.fd, 0, off_t(slot * kBytes), off_t(kBytes)) == 0
                      ? mapSlot(shared.fd, slot)
                      : nullptr;
    if (block == nullptr) {
        shared.freeSlots.push_back(slot);
        return nullptr;
    }
    shared.live.emplace(block, slot);
    shared.told = true; // the blocks before it were written
    if (!shared.watching) {
        shared.watching = true;
        std::thread(watch).detach();
    }
    shared.wake.notify_all();
    lock.unlock();
    MemoryBudget::Charge(int64_t(kBytes));
    return block;
}

void Give(void *block)
{
    MemoryBudget::Release(int64_t(kBytes));
    Arena &shared = arena();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    const auto found = shared.live.find(block);
    if (found == shared.live.end())
        return;
    const size_t slot = found->second;
    shared.live.erase(found);
    ::munmap(block, kBytes);
    // Its pages are dropped unwritten, and its room on the disk goes back.
    ::fallocate(shared.fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(slot * kBytes), off_t(kBytes));
    shared.freeSlots.push_back(slot);
    if (shared.live.empty()) {
        ::ftruncate(shared.fd, 0);
        shared.freeSlots.clear();
        shared.length = 0;
    }
}

void LetGo(const void *from, size_t bytes)
{
    const auto start = reinterpret_cast<uintptr_t>(from);
    auto *block = reinterpret_cast<char *>(start & ~uintptr_t(kBytes - 1));
    // Never the block's own first page; never past its end.
    char *first = std::max(reinterpret_cast<char *>(start & ~uintptr_t(ownBytes() - 1)), block + ownBytes());
    char *last = std::min(reinterpret_cast<char *>(start) + bytes, block + kBytes);
    if (first >= last)
        return;
    // Only a block in use: an address given back may be another's memory by now.
    Arena &shared = arena();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.live.count(block) != 0)
        ::madvise(first, size_t(last - first), MADV_DONTNEED);
}

void Touched()
{
    Arena &shared = arena();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.live.empty())
            return;
        shared.told = true;
    }
    shared.wake.notify_all();
}

void Cool()
{
    Arena &shared = arena();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    coolLocked(shared);
}

size_t LiveBlocks()
{
    Arena &shared = arena();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.live.size();
}

} // namespace platform::SpilledBlocks

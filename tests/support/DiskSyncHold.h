#pragma once
// The disk's sync of every atomic write this process makes, held as a busy disk holds it: either
// until the test lets it go (release), or for `slow` on each sync. A test sees meanwhile what the
// program does while a file is on its way to the disk, and on which thread the sync waits. A held
// sync lets go by itself after 20 s, so a program that syncs on the interface thread fails the
// test instead of hanging it.
//
// Its end lets every held sync go and waits until they have left; a sync that begins after it
// would find no observer to call, so a test ends the writes it started first.
#include "platform/system/AtomicWriter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class DiskSyncHold {
public:
    explicit DiskSyncHold(std::chrono::milliseconds slow = std::chrono::milliseconds(0)) : slow_(slow)
    {
        platform::setSyncObserver([this] { hold(); });
    }
    // A sync still in the hold goes on and leaves it first.
    ~DiskSyncHold()
    {
        release();
        std::unique_lock lock(mutex_);
        letGo_.wait(lock, [this] { return inside_ == 0; });
        platform::setSyncObserver({});
    }
    DiskSyncHold(const DiskSyncHold &) = delete;
    DiskSyncHold &operator=(const DiskSyncHold &) = delete;

    // Lets every held sync, and every later one, go on.
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        letGo_.notify_all();
    }
    // A sync waits in the hold now.
    bool holding() const { return holding_.load(); }
    // The syncs that reached the hold so far, and the thread of the last one.
    int syncs() const { return syncs_.load(); }
    std::thread::id lastThread() const
    {
        std::lock_guard lock(mutex_);
        return lastThread_;
    }

private:
    void hold()
    {
        std::unique_lock lock(mutex_);
        lastThread_ = std::this_thread::get_id();
        ++syncs_;
        ++inside_;
        holding_ = true;
        if (slow_.count() > 0)
            letGo_.wait_for(lock, slow_, [this] { return released_; });
        else
            letGo_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
        holding_ = false;
        --inside_;
        letGo_.notify_all();
    }

    const std::chrono::milliseconds slow_;
    mutable std::mutex mutex_;
    std::condition_variable letGo_;
    bool released_ = false;
    int inside_ = 0; // syncs in the hold now
    std::atomic<bool> holding_{false};
    std::atomic<int> syncs_{0};
    std::thread::id lastThread_;
};

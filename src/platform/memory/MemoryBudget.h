#pragma once
// The one memory budget for what the content grid and the query result list hold. The rows'
// memory (row blocks and the large-page blocks of platform::BlockPool in use) is charged here as
// it is taken and released as it goes; a load takes its budget when it starts, from what the
// process may still use (the lowest of the address-space limit less the address space in use,
// the control group's memory limit less its use, and the machine's available memory), plus what
// rows already hold and the pool keeps (the rows a load replaces make way for it), less room
// kept for the rest of the program. A load that reaches its budget stops there and keeps the
// rows it has.
//
//   ForLoad (load starts) -> Allows(...) per row on the load's thread -> false: the load stops,
//   its rows so far are shown with StoppedMessage, GiveBackUnused returns what it freed.
//
// Any thread: the charges are atomic, a budget is a value.
#include <QtCore/QString>

#include <atomic>
#include <cstdint>

namespace platform {

class MemoryBudget {
public:
    // What the system allows, in bytes; each negative when unknown or unlimited.
    struct Limits {
        int64_t addressSpaceLeft = -1; // RLIMIT_AS less the address space in use
        int64_t groupLeft = -1;        // the control group's memory limit less its use
        int64_t available = -1;        // MemAvailable
        int64_t addressSpace = -1;     // RLIMIT_AS itself, a share of which is kept free
    };

    // A budget of `limit` bytes of rows held (by every grid and list together).
    explicit MemoryBudget(int64_t limit) : limit_(limit) {}

    // The budget of a load starting now.
    static MemoryBudget ForLoad();
    // The budget for these limits with `held` bytes held by rows: pure, for tests.
    static int64_t LimitFor(const Limits &limits, int64_t held);
    static Limits CurrentLimits();
    // The bytes the installation allows rows (QS_MEMORY_LIMIT), or -1 when it sets none.
    static int64_t ConfiguredLimit();

    // Rows' memory taken and given back (row blocks, large-page blocks).
    static void Charge(int64_t bytes);
    static void Release(int64_t bytes);
    // The bytes rows hold now.
    static int64_t Held();
    // While one lives, the rows' memory charged on its thread is counted to `account` as well:
    // a load's own rows, on the thread that makes them and on the one that shows them.
    class CountingTo {
    public:
        explicit CountingTo(std::atomic<int64_t> &account);
        ~CountingTo();
        CountingTo(const CountingTo &) = delete;
        CountingTo &operator=(const CountingTo &) = delete;

    private:
        std::atomic<int64_t> *previous_;
    };
    // The bytes rows hold beside those counted to `account`, both read at one moment.
    static int64_t HeldBeside(const std::atomic<int64_t> &account);
    // Rows let go of are being freed (on a thread of their own): their bytes still count as
    // held, but are on their way back, so a load does not stop for them.
    static void ReleaseBegins();
    static void ReleaseEnds();
    static bool Releasing();
    // Waits up to `boundMs` for every release under way to end; false when one still runs. A
    // releasing thread frees into the block pool, a static: the program's end waits for it.
    static bool AwaitReleases(int boundMs);

    // True while the rows held, and `more` bytes about to be taken, stay within the budget.
    bool Allows(int64_t more = 0) const { return Held() + more <= limit_; }
    int64_t Limit() const { return limit_; }

    // What the user reads when a load stopped at the budget (or could not be held at all).
    static QString StoppedMessage(int64_t shown, int64_t total);
    // A stopped load's memory that no row uses any more goes back to the system.
    static void GiveBackUnused();

private:
    int64_t limit_;
};

} // namespace platform

#pragma once
// What one load (a Show All, a query's result) may take of the memory budget, counted on the
// bytes its own rows take (as the row storage tells them, with what a sort of them takes), not
// on what the process happens to hold while it runs: the same load under the same budget keeps
// the same rows, and stops as soon as they are made. What the other grids and lists hold is read once, when the rows the
// load replaces are gone (their release on a thread of its own over) and before that only
// when a row might not fit, which then waits for that moment.
//
//   UI thread: made at the load's start -> Replaced() once the old rows are let go of
//   load's thread: Keep(bytes) per row made -> false: the load stops there
//   both threads: CountingTo(Account()) around what they allocate for the load's rows, so that
//   those bytes are not taken for another's
#include "platform/memory/MemoryBudget.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

class LoadBudget {
public:
    // `replacing`: the load's rows take the place of rows still shown (Replaced() follows).
    explicit LoadBudget(bool replacing, MemoryBudget budget = MemoryBudget::ForLoad());

    void Replaced() { replaced_.store(true, std::memory_order_release); }
    // A row of `bytes` made. True while the load may keep it. `beforeWaiting` runs once before
    // a wait (it hands the rows made so far over, so that the old rows can go); a wait ends
    // early when `givenUp` says the rows are no longer wanted.
    bool Keep(int64_t bytes, const std::function<void()> &beforeWaiting, const std::function<bool()> &givenUp);
    std::atomic<int64_t> &Account() { return account_; }
    int64_t Limit() const { return budget_.Limit(); }

private:
    bool oldRowsGone() const;
    void settle(const std::function<void()> &beforeWaiting, const std::function<bool()> &givenUp);

    MemoryBudget budget_;
    std::atomic<bool> replaced_;
    std::atomic<int64_t> account_{0};
    int64_t own_ = 0;     // the load's thread only
    int64_t beside_ = -1; // what the others hold, once read; the load's thread only
};

} // namespace platform

#include "platform/memory/LoadBudget.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// A wait for the old rows never outlasts this: then what is held is taken as it stands.
constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kWaitStep = std::chrono::milliseconds(1);
} // namespace

LoadBudget::LoadBudget(bool replacing, MemoryBudget budget) : budget_(budget), replaced_(!replacing) {}

bool LoadBudget::oldRowsGone() const { return replaced_.load(std::memory_order_acquire) && !MemoryBudget::Releasing(); }

// Until the old rows are gone, what is held beside the load's own counts them too: a row that
// fits with them surely fits.
bool LoadBudget::Keep(int64_t bytes, const std::function<void()> &beforeWaiting, const std::function<bool()> &givenUp)
{
    own_ += bytes;
    if (beside_ < 0) {
        if (!oldRowsGone() && own_ + MemoryBudget::HeldBeside(account_) <= budget_.Limit())
            return true;
        settle(beforeWaiting, givenUp);
    }
    return beside_ + own_ <= budget_.Limit();
}

void LoadBudget::settle(const std::function<void()> &beforeWaiting, const std::function<bool()> &givenUp)
{
    if (!oldRowsGone()) {
        if (beforeWaiting)
            beforeWaiting();
        const auto end = std::chrono::steady_clock::now() + kLongestWait;
        while (!oldRowsGone() && !(givenUp && givenUp()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(kWaitStep);
    }
    beside_ = MemoryBudget::HeldBeside(account_);
}

} // namespace platform

// Work split over threads: a share that fails (no memory for its keys) reaches the caller, who
// can end the work as it likes, instead of ending the program; the other shares have ended by
// then, so nothing still runs on what the caller lets go.
#include "grid/ParallelShares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace {

TEST(ParallelSharesFailure, AShareThatFailsIsRaisedOnTheCallerOnceEveryShareEnded)
{
    for (const size_t failing : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(failing);
        std::atomic<int> ended{0};
        EXPECT_THROW(ParallelShares::forShares(4000, 4,
                                               [&](size_t, size_t, size_t share) {
                                                   if (share == failing)
                                                       throw std::bad_alloc();
                                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                                   ++ended;
                                               }),
                     std::bad_alloc);
        EXPECT_EQ(ended.load(), 3);
    }
}

} // namespace

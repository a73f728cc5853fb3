// A load's share of the memory budget: counted on its own rows' bytes, with what the others
// hold read once, after the rows it replaces have gone; what its threads allocate for its rows
// is its own, not taken for another's.
#include "platform/memory/LoadBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::LoadBudget;
using platform::MemoryBudget;

namespace {
constexpr int64_t kMb = 1024 * 1024;
} // namespace

TEST(LoadBudgetTest, ALoadCountsItsOwnRowsAgainstWhatTheOthersLeft)
{
    const int64_t others = MemoryBudget::Held();
    LoadBudget load(false, MemoryBudget(others + 10 * kMb));
    EXPECT_TRUE(load.Keep(4 * kMb, {}, {}));
    // Memory taken elsewhere once the load has read what the others hold changes nothing: the
    // same rows fit, and the row past the budget stops it.
    MemoryBudget::Charge(64 * kMb);
    EXPECT_TRUE(load.Keep(6 * kMb, {}, {}));
    EXPECT_FALSE(load.Keep(1, {}, {}));
    MemoryBudget::Release(64 * kMb);
}

TEST(LoadBudgetTest, WhatTheLoadsThreadsAllocateForItsRowsIsNotTakenForAnothers)
{
    const int64_t others = MemoryBudget::Held();
    LoadBudget load(false, MemoryBudget(others + 10 * kMb));
    std::thread([&] {
        const MemoryBudget::CountingTo counting(load.Account());
        MemoryBudget::Charge(8 * kMb); // the load's rows, charged as their blocks are taken
    }).join();
    MemoryBudget::Charge(kMb); // another's, on a thread that counts to no load
    EXPECT_EQ(MemoryBudget::HeldBeside(load.Account()), others + kMb);
    EXPECT_TRUE(load.Keep(9 * kMb, {}, {}));
    EXPECT_FALSE(load.Keep(1, {}, {}));
    MemoryBudget::Release(9 * kMb);
}

// The rows a load replaces are still held when its first rows come: a row that does not fit
// beside them waits until they are gone (handing its rows over first), then fits.
TEST(LoadBudgetTest, ARowThatFitsOnlyWithoutTheReplacedRowsWaitsForThemToGo)
{
    const int64_t others = MemoryBudget::Held();
    MemoryBudget::Charge(8 * kMb); // the rows shown now
    LoadBudget load(true, MemoryBudget(others + 10 * kMb));
    EXPECT_TRUE(load.Keep(kMb, {}, {})) << "fits beside the old rows: no wait";
    int handedOver = 0;
    std::thread grid([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        MemoryBudget::ReleaseBegins();
        load.Replaced();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        MemoryBudget::Release(8 * kMb);
        MemoryBudget::ReleaseEnds();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(load.Keep(8 * kMb, [&] { ++handedOver; }, {}));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    grid.join();
    EXPECT_EQ(handedOver, 1);
    EXPECT_FALSE(load.Keep(2 * kMb, {}, {}));
}

TEST(LoadBudgetTest, AWaitEndsWhenTheRowsAreNoLongerWanted)
{
    const int64_t others = MemoryBudget::Held();
    MemoryBudget::Charge(8 * kMb);
    LoadBudget load(true, MemoryBudget(others + 10 * kMb));
    const auto start = std::chrono::steady_clock::now();
    (void)load.Keep(8 * kMb, {}, [] { return true; });
    // A wait that missed the end runs to its 5 s limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    MemoryBudget::Release(8 * kMb);
}

// The memory budget: the lowest of what the system allows, with the rows already held (which a
// load replaces) added and room kept for the rest of the program; the charges of the rows'
// memory, and the limits read from this process.
#include "platform/memory/MemoryBudget.h"

#include "support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>

using platform::MemoryBudget;

namespace {
constexpr int64_t kMb = 1024 * 1024;
constexpr int64_t kGb = 1024 * kMb;
} // namespace

TEST(MemoryBudgetTest, TheLowestLimitCountsWithTheRowsHeldLessRoomForTheProgram)
{
    const struct {
        const char *name;
        MemoryBudget::Limits limits;
        int64_t held;
        int64_t budget;
    } cases[] = {
        {"address space lowest", {1 * kGb, 4 * kGb, 8 * kGb}, 0, 1 * kGb - 1 * kGb / 4},
        {"control group lowest", {-1, 800 * kMb, 8 * kGb}, 0, 800 * kMb - 200 * kMb},
        {"available memory lowest", {-1, -1, 2 * kGb}, 0, 2 * kGb - 2 * kGb / 4},
        {"rows held make way for the next load", {-1, -1, 1 * kGb}, 1 * kGb, 2 * kGb - 2 * kGb / 4},
        {"little left: at least the room floor is kept", {400 * kMb, -1, -1}, 0, 400 * kMb - 192 * kMb},
        {"almost nothing left: half of it", {100 * kMb, -1, -1}, 0, 50 * kMb},
        {"nothing left at all", {0, -1, -1}, 0, 0},
        {"an eighth of the address-space limit stays free", {2 * kGb, -1, -1, 8 * kGb}, 0, 1 * kGb},
        {"a quarter of what is left, when that is more", {2 * kGb, -1, -1, 2 * kGb}, 0, 2 * kGb - 2 * kGb / 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemoryBudget::LimitFor(c.limits, c.held), c.budget) << c.name;
    EXPECT_GT(MemoryBudget::LimitFor({-1, -1, -1}, 0), int64_t(1) << 50) << "no limit known";
}

TEST(MemoryBudgetTest, ABudgetAllowsWhatTheRowsHeldLeave)
{
    const int64_t before = MemoryBudget::Held();
    const MemoryBudget budget(before + 10 * kMb);
    EXPECT_TRUE(budget.Allows(10 * kMb));
    MemoryBudget::Charge(8 * kMb);
    EXPECT_TRUE(budget.Allows(2 * kMb));
    EXPECT_FALSE(budget.Allows(3 * kMb));
    MemoryBudget::Release(8 * kMb);
    EXPECT_EQ(MemoryBudget::Held(), before);
}

TEST(MemoryBudgetTest, TheAddressSpaceLimitOfThisProcessIsRead)
{
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = rlim_t(64) * rlim_t(kGb);
    setrlimit(RLIMIT_AS, &lowered);
    const MemoryBudget::Limits limits = MemoryBudget::CurrentLimits();
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_GT(limits.addressSpaceLeft, 0);
    EXPECT_LT(limits.addressSpaceLeft, 64 * kGb);
    EXPECT_GT(limits.available, 0);
}

// Address space the program takes beside its rows (a thread's stack, an arena) moves between
// loads: under one limit, every load has the budget the first had.
TEST(MemoryBudgetTest, UnderOneAddressSpaceLimitEveryLoadHasTheSameBudget)
{
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    rlimit lowered = saved;
    // Two gigabytes above what is in use: lower than the machine's memory, so this limit counts.
    lowered.rlim_cur = rlim_t(ProcessMemory::statusBytes("VmSize:") + 2 * kGb);
    setrlimit(RLIMIT_AS, &lowered);
    const int64_t first = MemoryBudget::ForLoad().Limit();
    void *taken = mmap(nullptr, size_t(512 * kMb), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(taken, MAP_FAILED);
    const int64_t second = MemoryBudget::ForLoad().Limit();
    lowered.rlim_cur += rlim_t(kGb);
    setrlimit(RLIMIT_AS, &lowered);
    const int64_t another = MemoryBudget::ForLoad().Limit();
    munmap(taken, size_t(512 * kMb));
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(second, first);
    EXPECT_LT(another, first + kGb) << "a new limit is read anew, with what is in use now";
    EXPECT_GT(another, first);
}

TEST(MemoryBudgetTest, TheStopMessageSaysHowManyOfHowManyAndHowToSeeTheRest)
{
    EXPECT_EQ(MemoryBudget::StoppedMessage(1234567, 10000000),
              QStringLiteral("Not all rows fit in the memory this program may use: 1,234,567 of 10,000,000 rows are "
                             "shown. To see the rest, use Get with a limit and a start (or LIMIT and OFFSET in a "
                             "query)."));
}

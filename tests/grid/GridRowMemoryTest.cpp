// The memory behind a large table's rows: a load's rows lie in large blocks, so first touching
// that fresh memory costs one fault per large page rather than one per 4 KB page, and a table
// loaded again after the last one was let go reuses that table's memory instead of faulting in
// fresh memory all over. Faults are the load thread's own (getrusage of the thread).
// These are the rules of rows held in the process's own memory, where no file of its own holds
// them (platform::SpilledBlocks: pages of a file fault in 4 KB at a time): the two load tests run
// each in a process of its own whose temporary folder is held in memory, so none does.
#include "grid/GridCellArray.h"
#include "grid/GridRow.h"
#include "grid/listboxcanvasClass.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 300000;
constexpr int kColumns = 8;
constexpr int64_t kCellBytes = 12;
// About what the rows hold; a 4 KB page each would fault kRowBytes / 4096 times.
constexpr int64_t kRowBytes = int64_t(kRows) * kColumns * kCellBytes;

struct Load {
    std::vector<GridRow> rows;
    int64_t faults = 0;
};

int64_t threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Rows built the way a load builds them, on a thread of its own; the slots for the rows are
// touched before counting, as the grid's own array is not what is measured.
Load loadOnAWorker()
{
    Load load;
    load.rows.reserve(kRows);
    std::fill_n(reinterpret_cast<char *>(load.rows.data()), sizeof(GridRow) * kRows, 0);
    std::thread worker([&load] {
        GridRow::Builder builder;
        for (int c = 0; c < kColumns; ++c) // the builder's own buffers, once
            builder.Add(QByteArray(kCellBytes, 'x'));
        (void)builder.Take();
        const int64_t before = threadFaults();
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c)
                builder.Add(QByteArray::number(r * kColumns + c).rightJustified(kCellBytes, 'x'));
            load.rows.push_back(builder.Take());
        }
        load.faults = threadFaults() - before;
    });
    worker.join();
    return load;
}

void letGoOnAnotherThread(std::vector<GridRow> &rows)
{
    std::thread([&rows] { std::vector<GridRow>().swap(rows); }).join();
}

bool largePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

// How often the system had no large page to give where one was asked for (on a busy machine
// its memory is in pieces, and a fault then takes 4 KB pages: what is measured is not ours).
int64_t largePageFallbacks()
{
    QFile counters(QStringLiteral("/proc/vmstat"));
    if (!counters.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : counters.readAll().split('\n'))
        if (line.startsWith("thp_fault_fallback "))
            return line.mid(19).toLongLong();
    return 0;
}

// Runs `body` in a process of its own whose rows' blocks are memory of its own; a failure there
// fails the test here.
void withRowsInMemory(const std::function<void()> &body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("TMPDIR", "/dev/shm", 1);
            setenv("XDG_CACHE_HOME", "/dev/shm", 1);
            body();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

TEST(GridRowMemory, ALoadFaultsInItsRowsByTheLargePage)
{
    withRowsInMemory([] {
        if (!largePagesOnRequest())
            GTEST_SKIP() << "large pages are switched off on this machine";
        const int64_t fallbacks = largePageFallbacks();
        Load load = loadOnAWorker();
        if (largePageFallbacks() > fallbacks) {
            letGoOnAnotherThread(load.rows);
            GTEST_SKIP() << "the system had no large page to give meanwhile";
        }
        ASSERT_EQ(load.rows.back().Bytes(0),
                  QByteArray::number((kRows - 1) * kColumns).rightJustified(kCellBytes, 'x'));
        EXPECT_LT(load.faults, kRowBytes / (64 * 1024)) << "4 KB pages would fault " << kRowBytes / 4096 << " times";
        letGoOnAnotherThread(load.rows);
    });
}

TEST(GridRowMemory, ATableLoadedAgainReusesTheMemoryOfTheOneLetGo)
{
    withRowsInMemory([] {
        Load first = loadOnAWorker();
        letGoOnAnotherThread(first.rows);
        Load again = loadOnAWorker();
        ASSERT_EQ(again.rows.size(), size_t(kRows));
        EXPECT_LT(again.faults, kRowBytes / (64 * 1024))
            << "the first load faulted " << first.faults << " times, the one after it " << again.faults;
        letGoOnAnotherThread(again.rows);
    });
}

// What the user-interface thread keeps per row as a load's slices arrive: the grid's row list
// and its selection flags fault in their fresh memory by the large page, and grow without
// copying what they hold.
TEST(GridRowMemory, TheGridsPerRowDataGrowsByTheLargePage)
{
    if (!largePagesOnRequest())
        GTEST_SKIP() << "large pages are switched off on this machine";
    constexpr int64_t kHandles = 1000000;
    constexpr int64_t kSlice = 5000;
    const int64_t fallbacks = largePageFallbacks();
    GridRow::Builder builder;
    builder.Add("x");
    std::vector<GridRow> batch(size_t(kSlice), builder.Take());
    GridCellArray cells;
    cells.Redim(-1, 0);
    decltype(listboxcanvasClass::selected) flags;
    int64_t rowFaults = 0;
    int64_t flagFaults = 0;
    for (int64_t appended = 0; appended < kHandles; appended += kSlice) {
        int64_t before = threadFaults();
        cells.AppendRows(batch.begin(), batch.end()); // moves the handles out: copies each time
        rowFaults += threadFaults() - before;
        batch.assign(size_t(kSlice), cells.Row(0));
        before = threadFaults();
        flags.Redim(appended + kSlice);
        flagFaults += threadFaults() - before;
    }
    ASSERT_EQ(cells.RowCount(), kHandles);
    EXPECT_EQ(cells.Bytes(kHandles - 1, 0), "x");
    if (largePageFallbacks() > fallbacks)
        GTEST_SKIP() << "the system had no large page to give meanwhile";
    constexpr int64_t kRowBytes = kHandles * int64_t(sizeof(GridRow));
    EXPECT_LT(rowFaults, kRowBytes / (64 * 1024)) << "4 KB pages would fault " << kRowBytes / 4096 << " times";
    EXPECT_LT(flagFaults, kHandles / (16 * 1024)) << "4 KB pages would fault " << kHandles / 4096 << " times";
}

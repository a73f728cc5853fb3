// Sorting the grid's rows by one column, as a header click does: 100,000 and 1,000,000 rows of
// three columns, by a text column and by a numeric one. The sort must grow as n log n: the
// program prints, for each kind, how many times the larger sort costs the smaller, and fails
// when that is 30 or more: n log n gives 12, and 1,000,000 rows no longer fit the processor's
// caches, which on a machine shared with other work adds up to as much again (measured 15 to
// 24 for text); a quadratic sort costs about 100 times.
//
// The ratio must not move with the machine's other work, so each time is the sorting thread's
// own processor time (time spent waiting for the processor does not count), the two sizes take
// turns (a busy spell slows both, not one), and each size counts its fastest of many runs.
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

constexpr int kRounds = 9;

GridCellArray makeRows(int64_t rows)
{
    const CellCodec codec;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_real_distribution<double> amount(-1e6, 1e6);
    GridCellArray cells;
    cells.Redim(rows - 1, 3);
    for (int64_t r = 0; r < rows; ++r) {
        QString name;
        for (int i = 0; i < 8; ++i)
            name += QChar(i == 0 ? letter(random) - 32 : letter(random));
        cells.Set(r, 0, codec.cellOf(QString::number(r + 1)));
        cells.Set(r, 1, codec.cellOf(name));
        cells.Set(r, 2, codec.cellOf(QString::number(amount(random), 'f', 2)));
    }
    return cells;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One sort of a fresh copy of `original`, as the grid does it: the order, then the rows moved.
double sortSeconds(const GridCellArray &original, int64_t column, bool numeric)
{
    GridCellArray cells = original;
    const CellCodec codec;
    const double start = threadSeconds();
    cells.PermuteRows(GridSort::rowOrder(cells, column, numeric, false, codec));
    const double seconds = threadSeconds() - start;
    if (cells.RowCount() != original.RowCount())
        std::printf("the sort lost rows\n");
    return seconds;
}

} // namespace

int main()
{
    const GridCellArray small = makeRows(100000);
    const GridCellArray large = makeRows(1000000);
    struct Kind {
        const char *name;
        const char *line;
        int64_t column;
        bool numeric;
    } const kinds[] = {{"text", "grid-sort text ratio", 1, false}, {"numeric", "grid-sort numeric ratio", 2, true}};
    bool ok = true;
    for (const Kind &kind : kinds) {
        double smallBest = 1e12, largeBest = 1e12;
        for (int round = 0; round < kRounds; ++round) {
            smallBest = std::min(smallBest, sortSeconds(small, kind.column, kind.numeric));
            largeBest = std::min(largeBest, sortSeconds(large, kind.column, kind.numeric));
        }
        const double ratio = largeBest / smallBest;
        std::printf("%s sort: 100,000 rows %.1f ms, 1,000,000 rows %.1f ms, %.1f times (limit 30)\n", kind.name,
                    smallBest * 1000, largeBest * 1000, ratio);
        std::printf("%s %.2f\n", kind.line, ratio);
        ok = ok && ratio < 30;
    }
    return ok ? 0 : 1;
}

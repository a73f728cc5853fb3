// Sorting the grid's rows by one column, as a header click does: 100,000 and 1,000,000 rows of
// three columns, by a text column and by a numeric one. The sort must grow as n log n: the
// program prints, for each kind, how many times the larger sort costs the smaller, and fails
// when that is over 15: n log n gives about 12; a quadratic sort costs about 100 times.
//
// The ratio must not move with the machine's other work, so each time is the sorting thread's
// own processor time (time spent waiting for the processor does not count), the two sizes take
// turns (a busy spell slows both, not one); the ratio of each round is one sample, and the
// median and the worst of the rounds are printed.
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include "BenchSummary.h"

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

// One sort of `original`, as the grid's sorting thread does it: the order, then the rows in
// that order.
double sortSeconds(const GridCellArray &original, int64_t column, bool numeric)
{
    const CellCodec codec;
    const double start = threadSeconds();
    const GridCellArray cells = original.Permuted(GridSort::rowOrder(original, column, numeric, false, codec));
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
    } const kinds[] = {{"text", "grid-sort text 1M/100k", 1, false}, {"numeric", "grid-sort numeric 1M/100k", 2, true}};
    bench::Summary summary;
    for (const Kind &kind : kinds) {
        bench::Samples ratios;
        for (int round = 0; round < kRounds; ++round) {
            const double smallSeconds = sortSeconds(small, kind.column, kind.numeric);
            const double largeSeconds = sortSeconds(large, kind.column, kind.numeric);
            std::printf("%s sort, round %d: 100,000 rows %.1f ms, 1,000,000 rows %.1f ms\n", kind.name, round + 1,
                        smallSeconds * 1000, largeSeconds * 1000);
            ratios.add(largeSeconds / smallSeconds);
        }
        summary.line(kind.line, ratios, 15);
    }
    return summary.allMet() ? 0 : 1;
}

// Sorting the grid's rows by one column, as a header click does: 100,000 and 1,000,000 rows of
// three columns, by a text column and by a numeric one. The sort must grow as n log n: the
// program prints, for each kind, how many times the larger sort costs the smaller, and fails
// when that is 15 or more (a quadratic sort would cost about 100 times). The times compared
// are the fastest of several runs of each size.
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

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

void sortRows(benchmark::State &state, int64_t column, bool numeric)
{
    const GridCellArray original = makeRows(state.range(0));
    const CellCodec codec;
    GridCellArray cells;
    for (auto _ : state) {
        state.PauseTiming();
        cells = original;   // the previous run's rows go while the clock is stopped
        state.ResumeTiming();
        cells.PermuteRows(GridSort::rowOrder(cells, column, numeric, false, codec));
        benchmark::DoNotOptimize(cells.Row(0));
    }
}

void BM_SortText(benchmark::State &state) { sortRows(state, 1, false); }
void BM_SortNumeric(benchmark::State &state) { sortRows(state, 2, true); }

// Each size runs alone several times and the fastest run counts (see RecordingReporter): a
// ratio of two single runs moved by a third on a busy machine.
BENCHMARK(BM_SortText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_SortNumeric)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter(RecordingReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool ok = true;
    for (const char *kind : {"BM_SortText", "BM_SortNumeric"}) {
        const double small = reporter.timeOf(std::string(kind) + "/100000/");
        const double large = reporter.timeOf(std::string(kind) + "/1000000/");
        if (small <= 0 || large <= 0)
            continue;
        const double ratio = large / small;
        std::printf("%s: 1,000,000 rows cost %.1f times 100,000 rows (limit 15)\n", kind, ratio);
        std::printf("grid-sort %s ratio %.2f\n", std::string(kind) == "BM_SortText" ? "text" : "numeric", ratio);
        ok = ok && ratio < 15;
    }
    return ok ? 0 : 1;
}

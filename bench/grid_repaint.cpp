// A full repaint of the grid holding 1,000,000 rows against one holding 100 rows, both in a
// grid of the same size showing the same columns and texts (the large one scrolled to its
// middle). A repaint draws what is visible, so the two must cost about the same. In interleaved
// pairs (a frame of each, in turn, timed by the thread's processor time) the program prints how
// many times the large grid's frame costs the small one's, median and worst, and fails when the
// median passes 1.5. QS_BENCH_PAIRS sets the number of pairs.
#include "core/FieldSchemaClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Window.h"

#include "BenchSummary.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdio>
#include <ctime>

namespace {

// A content grid as the main window sets it up, filled with `rows` rows of six columns.
std::unique_ptr<platform::Window> makeGrid(int64_t rows, listboxcanvasClass *&grid)
{
    auto window = std::make_unique<platform::Window>();
    window->setContentSize(1100, 700);
    grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
    grid->setBounds(0, 0, 1050, 600);
    grid->defaultrowheight = 18;
    grid->textsize = 12;
    grid->greenbarcolor = QColor(237, 243, 254);
    grid->shownullasgraphic = true;
    grid->parentwindow = window.get();
    grid->myfieldschema = std::make_shared<FieldSchemaClass>();
    const QStringList names = {"rowid", "name", "amount", "flag", "kind", "note"};
    for (int64_t c = 0; c < names.size(); ++c) {
        grid->myfieldschema->idxfield.Append(std::make_shared<mysqlFieldClass>());
        auto record = std::make_shared<ColumnClass>();
        record->widthactual = 180;
        record->alignment = c == 2 ? 3 : 0;
        grid->column.Append(record);
        grid->heading.Append(names[c]);
        grid->columntype[c] = c == 3 ? 2 : 1;
    }
    grid->columncount = names.size();
    grid->cells.Redim(rows - 1, grid->columncount);
    // The values repeat every 100 rows, so both grids show the same texts.
    for (int64_t r = 0; r < rows; ++r) {
        const int64_t n = r % 100;
        grid->setcell(r, 0, QString::number(n + 1));
        grid->setcell(r, 1, QStringLiteral("Name of row %1, somewhat longer than its column").arg(n));
        grid->setcell(r, 2, QString::number(n * 12.5, 'f', 2));
        grid->setcell(r, 3, QString::number(r % 2));
        grid->setcell(r, 5, QStringLiteral("note"));
        if (r % 7 == 0)
            grid->setcellnull(r, 4);
    }
    grid->lastindex = rows - 1;
    grid->selected.Redim(rows - 1);
    grid->mscrollposition = rows / 2 - (rows / 2) % 100; // the first row of a block of 100
    grid->renderFrame();                                 // the first paint fits the scroll bar and the widths
    return window;
}

// The user-interface thread's processor time, in microseconds: what the frame costs, however busy
// the rest of the machine is.
double threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The mean processor time of one frame over at least kSampleUs of frames.
double frameUs(listboxcanvasClass &grid)
{
    constexpr double kSampleUs = 300000;
    const double start = threadCpuUs();
    int64_t frames = 0;
    double spent = 0;
    while (spent < kSampleUs) {
        benchmark::DoNotOptimize(grid.renderFrame().constBits());
        ++frames;
        spent = threadCpuUs() - start;
    }
    return spent / double(frames);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pairs = bench::setting("QS_BENCH_PAIRS", 5);
    listboxcanvasClass *small = nullptr;
    listboxcanvasClass *large = nullptr;
    const std::unique_ptr<platform::Window> smallWindow = makeGrid(100, small);
    const std::unique_ptr<platform::Window> largeWindow = makeGrid(1000000, large);
    (void)frameUs(*small); // warms the caches of glyphs and gradients both grids share
    bench::Samples ratio;
    for (int pair = 0; pair < pairs; ++pair) {
        const double smallUs = frameUs(*small);
        const double largeUs = frameUs(*large);
        std::printf("pair %d: frame of 100 rows %.1f us, of 1,000,000 rows %.1f us: %.2f times\n", pair + 1, smallUs,
                    largeUs, largeUs / smallUs);
        std::fflush(stdout);
        ratio.add(largeUs / smallUs);
    }
    bench::Summary summary;
    summary.line("repaint ratio", ratio, 1.5);
    return summary.allMet() ? 0 : 1;
}

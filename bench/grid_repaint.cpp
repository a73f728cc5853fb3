// A full repaint of the grid holding 1,000,000 rows against one holding 100 rows, both in a
// grid of the same size showing the same columns and texts (the large one scrolled to its middle). A repaint draws what
// is visible, so the two must cost about the same: the program prints how many times the large
// grid's repaint costs the small one's, and fails when that is 1.5 or more.
#include "core/FieldSchemaClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/Window.h"

#include "BenchReport.h"
#include "BenchSummary.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdio>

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

void BM_Repaint(benchmark::State &state)
{
    listboxcanvasClass *grid = nullptr;
    const std::unique_ptr<platform::Window> window = makeGrid(state.range(0), grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid->renderFrame().constBits());
}

BENCHMARK(BM_Repaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter(RecordingReporter::Clock::Processor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double small = reporter.timeOf("BM_Repaint/100/");
    const double large = reporter.timeOf("BM_Repaint/1000000/");
    if (small <= 0 || large <= 0)
        return 0;
    const double ratio = large / small;
    std::printf("Repaint: 100 rows %.1f us, 1,000,000 rows %.1f us: %.2f times (limit 1.5)\n", small, large, ratio);
    bench::Samples samples;
    samples.add(ratio);
    bench::Summary summary;
    summary.line("repaint ratio", samples, 1.5);
    return summary.allMet() ? 0 : 1;
}

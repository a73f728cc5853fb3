#include "content/ColumnSumRun.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/system/BackgroundResult.h"
#include "contentrows/ContentLoadState.h"

namespace {

// Below this many rows the sums take a few milliseconds: they are done before start returns.
constexpr int64_t kRowsSummedInPlace = 50000;

// The thread's work: one total per column over every row of the snapshot, each cell in its
// own type. A text in a display encoding whose digits are not ASCII is read as it shows.
std::vector<QString> sumColumns(const GridCellArray &rows, const std::vector<int64_t> &columns, const CellCodec &codec)
{
    std::vector<ColumnSums::Total> totals(columns.size());
    const bool asciiDigits = codec.keepsAsciiNumbers();
    for (int64_t row = 0; row < rows.RowCount(); ++row)
        for (size_t i = 0; i < columns.size(); ++i) {
            const GridRow &cells = rows.Row(row);
            if (!asciiDigits && cells.TypeOf(columns[i]) == GridRow::Type::Text)
                totals[i].addText(codec.text(cells.Bytes(columns[i]).view()).toUtf8());
            else
                totals[i].add(cells, columns[i]);
        }
    std::vector<QString> texts;
    texts.reserve(totals.size());
    for (const ColumnSums::Total &total : totals)
        texts.push_back(total.text());
    return texts;
}

} // namespace

ColumnSumRun::ColumnSumRun(MainWindowBase &window, std::vector<int64_t> columns, Finish finish)
    : QObject(&window), window_(window), columns_(std::move(columns)), finish_(std::move(finish))
{
    setObjectName(QStringLiteral("ColumnSumRun"));
}

bool ColumnSumRun::runningIn(const MainWindowBase &window)
{
    return window.findChild<ColumnSumRun *>(QStringLiteral("ColumnSumRun"), Qt::FindDirectChildrenOnly) != nullptr;
}

void ColumnSumRun::start()
{
    listboxcanvasClass &grid = window_.Contentlistbox();
    rows_ = grid.listcount();
    generation_ = ContentLoadState::of(window_).contentloadgeneration;
    version_ = grid.cells.Version();
    if (rows_ < kRowsSummedInPlace) {
        arrived(sumColumns(grid.cells, columns_, grid.codec()));
        return;
    }
    setWheel(true);
    // The snapshot's rows are let go with the work, off the user-interface thread.
    platform::runInBackground(
        this,
        [snapshot = std::make_shared<const GridCellArray>(grid.cells), columns = columns_, codec = grid.codec()] {
            return sumColumns(*snapshot, columns, codec);
        },
        [this](const std::vector<QString> &totals) { arrived(totals); });
}

void ColumnSumRun::arrived(const std::vector<QString> &totals)
{
    if (!gridUnchanged()) {
        end();
        return;
    }
    const Finish finish = finish_;
    end();
    finish(totals);
}

bool ColumnSumRun::gridUnchanged() const
{
    const listboxcanvasClass &grid = window_.Contentlistbox();
    return ContentLoadState::of(window_).contentloadgeneration == generation_ && grid.listcount() == rows_ &&
           grid.cells.Version() == version_;
}

void ColumnSumRun::setWheel(bool visible)
{
    if (auto *wheel = window_.FindControl(QStringLiteral("ProgressWheel1"))) {
        wheel->setVisible(visible);
        wheel->repaint();
    }
}

// The run leaves the window's children at once, so that a new sum may start from `finish`.
void ColumnSumRun::end()
{
    setWheel(false);
    setParent(nullptr);
    deleteLater();
}

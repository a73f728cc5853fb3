#include "recordwrites/NewRecordRow.h"

#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include <QtCore/QTime>

#include <cmath>
#include <vector>

namespace {

// The grid's header band above its first row.
constexpr int64_t kHeaderBandHeight = 16;

// When the grid already holds more rows than fit, the scroll bar gets room for one more and
// moves to the end, so the new row comes into view.
void scrollToEnd(MainWindowBase &window, const listboxcanvasClass &grid)
{
    const int64_t visibleRows =
        grid.defaultrowheight > 0
            ? int64_t(std::ceil(double(grid.Height() - kHeaderBandHeight) / double(grid.defaultrowheight)))
            : 0;
    if (visibleRows >= grid.listcount())
        return;
    VaziScrollbarClass &bar = window.ScrollBar1();
    bar.setMaximum(bar.Maximum() + 1);
    bar.setValue(bar.Maximum());
}

// The cells a new row opened with, kept with its grid (a child object, so it goes with the
// grid): the insert leaves out the columns whose cells still hold them.
class StartingCells : public QObject {
public:
    explicit StartingCells(QObject *grid) : QObject(grid) { setObjectName(QString::fromLatin1(kName)); }
    static constexpr const char *kName = "newRecordStartingCells";
    int64_t row = -1;
    std::vector<GridCell> cells;
};

StartingCells *startingCells(const listboxcanvasClass &grid)
{
    return dynamic_cast<StartingCells *>(
        grid.findChild<QObject *>(QString::fromLatin1(StartingCells::kName), Qt::FindDirectChildrenOnly));
}

void keepStartingCells(listboxcanvasClass &grid, int64_t row)
{
    StartingCells *kept = startingCells(grid);
    if (!kept)
        kept = new StartingCells(&grid);
    kept->row = row;
    kept->cells.clear();
    for (int64_t c = 0; c < grid.columncount; ++c)
        kept->cells.push_back(grid.cellvalue(row, c));
}

// Fills the new row's cells with the column defaults and lists every column as changed.
void fillDefaults(listboxcanvasClass &grid, int64_t row, const QString &timeText)
{
    for (int64_t j = 1; j <= grid.columncount; ++j) {
        QString value;
        if (grid.myfieldschema && j <= grid.myfieldschema->idxfield.Ubound() && grid.myfieldschema->idxfield[j])
            value = grid.myfieldschema->idxfield[j]->defaultvalue;
        const NewRecordRow::DefaultShown shown = NewRecordRow::defaultCell(value, timeText);
        if (shown.isnull)
            grid.setcellnull(row, j - 1);
        else
            grid.setcell(row, j - 1, shown.text);
        grid.dirtycols.Append(j - 1);
    }
}

// Makes `row` the current and only selected row.
void selectOnly(listboxcanvasClass &grid, int64_t row)
{
    grid.editrow = row;
    grid.listindex(row);
    grid.selected.Clear();
    grid.selected.Redim(row);
    grid.selectedrows.Redim(0);
    grid.selectedrows[0] = 0;
    if (grid.listindex() >= 0 && grid.listindex() <= grid.selected.Ubound()) {
        grid.selected[grid.listindex()] = 1;
        grid.selectedrows.Append(grid.listindex());
    }
}

} // namespace

namespace NewRecordRow {

QString timeTextNow() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

DefaultShown defaultCell(const QString &defaultValue, const QString &timeText)
{
    const QString value = defaultValue.trimmed();
    if (value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {QString(), true};
    if (value.compare(QLatin1String("CURRENT_TIME"), Qt::CaseInsensitive) == 0)
        return {timeText, false};
    // One string literal ('it''s'), not an expression that merely starts and ends with one.
    const QString inner = value.mid(1, value.size() - 2);
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')) &&
        !QString(inner).remove(QStringLiteral("''")).contains(QLatin1Char('\'')))
        return {QString(inner).replace(QStringLiteral("''"), QStringLiteral("'")), false};
    return {defaultValue, false};
}

int64_t open(MainWindowBase &window, listboxcanvasClass &grid, const QString &timeText)
{
    scrollToEnd(window, grid);
    grid.addrow(QString());
    const int64_t row = grid.listcount() - 1;
    fillDefaults(grid, row, timeText);
    // Edit > Revert Current Row brings back these starting values, not an older row's.
    grid.keepreversion(row);
    keepStartingCells(grid, row);
    selectOnly(grid, row);
    RecordWrites::of(window).addingarecord = true;
    if (!window.windowclosing) {
        grid.Refresh();
        // The row-id column is filled by the database: typing starts in the first field.
        grid.editcell(row, ContentLoadState::of(window).weneedtherowid && grid.columncount > 1 ? 1 : 0);
        grid.recordwasedited = true;
    }
    return row;
}

bool untouched(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    const StartingCells *kept = startingCells(grid);
    return kept && kept->row == row && col >= 0 && col < int64_t(kept->cells.size()) && row < grid.listcount() &&
           grid.cellvalue(row, col) == kept->cells[size_t(col)];
}

} // namespace NewRecordRow

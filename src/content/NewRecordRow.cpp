#include "content/NewRecordRow.h"

#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QTime>

#include <cmath>

namespace {

// The grid's header band above its first row.
constexpr int64_t kHeaderBandHeight = 16;

// When the grid already holds more rows than fit, the scroll bar gets room for one more and
// moves to the end, so the new row comes into view.
void scrollToEnd(TABLEBROWSER &window, const listboxcanvasClass &grid)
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

// Fills the new row's cells with the column defaults and lists every column as changed.
void fillDefaults(listboxcanvasClass &grid, int64_t row, const QString &timeText)
{
    for (int64_t j = 1; j <= grid.columncount; ++j) {
        QString value;
        if (grid.myfieldschema && j <= grid.myfieldschema->idxfield.Ubound() && grid.myfieldschema->idxfield[j])
            value = grid.myfieldschema->idxfield[j]->defaultvalue;
        grid.setcell(row, j - 1, value.compare(QLatin1String("CURRENT_TIME"), Qt::CaseInsensitive) == 0 ? timeText : value);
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

int64_t open(TABLEBROWSER &window, listboxcanvasClass &grid, const QString &timeText)
{
    scrollToEnd(window, grid);
    grid.addrow(QString());
    const int64_t row = grid.listcount() - 1;
    fillDefaults(grid, row, timeText);
    // Edit > Revert Current Row brings back these starting values, not an older row's.
    grid.keepreversion(row);
    selectOnly(grid, row);
    window.addingarecord = true;
    if (!window.windowclosing) {
        grid.Refresh();
        grid.editcell(row, 0);
        grid.recordwasedited = true;
    }
    return row;
}

} // namespace NewRecordRow

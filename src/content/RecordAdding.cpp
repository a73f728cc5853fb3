// The Add button under the content grid: appends a new record row filled with the column
// defaults and opens its first cell. Nothing is written here: the row becomes an INSERT when
// it is committed (left, Add pressed again, or the window closing).
#include "mainwindow/TABLEBROWSER.h"

#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/PopupMenu.h"
#include "platform/UI.h"
#include "resources/SuccessSound.h"

#include <QtCore/QTime>

#include <cmath>

namespace {

// Fills the new row's cells with the column defaults; CURRENT_TIME becomes the press's time.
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

} // namespace

void TABLEBROWSER::Canvas6_Action(FooterBarCanvas &)
{
    const QString timeText = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (!hascontentdatabase())
        return;
    if (ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text().compare(QLatin1String("Table Name"),
                                                                                    Qt::CaseInsensitive) == 0) {
        platform::ui().Beep();
        return;
    }
    // A table whose rows cannot be told apart takes no new rows here either: the new row
    // could not be read back or edited afterwards.
    if (refusereadonlycontent())
        return;
    listboxcanvasClass &grid = Contentlistbox();
    ScrollBar2().setValue(0);
    grid.lastwhere.clear();
    if (addingarecord)
        readdingarecord = true;
    if (grid.recordwasedited) {
        grid.recordwasedited = false;
        if (updaterecord(grid.editrow))
            playding();
        else
            platform::ui().MsgBox(QStringLiteral("Prior record failed to be updated."));
        return;
    }
    const int64_t visibleRows =
        grid.defaultrowheight > 0 ? int64_t(std::ceil(double(grid.Height() - 16) / double(grid.defaultrowheight))) : 0;
    if (visibleRows < grid.listcount()) {
        VaziScrollbarClass &bar = ScrollBar1();
        bar.setMaximum(bar.Maximum() + 1);
        bar.setValue(bar.Maximum());
    }
    grid.addrow(QString());
    const int64_t row = grid.listcount() - 1;
    fillDefaults(grid, row, timeText);
    grid.editrow = row;
    grid.listindex(row);
    grid.selected.Clear();
    grid.selected.Redim(row);
    grid.selectedrows.Redim(0);
    if (grid.listindex() >= 0 && grid.listindex() <= grid.selected.Ubound()) {
        grid.selected[grid.listindex()] = 1;
        grid.selectedrows.Append(grid.listindex());
    }
    addingarecord = true;
    grid.Refresh();
    grid.editcell(row, 0);
    grid.recordwasedited = true;
}

// The result list ListBox2 of the SQL Query page: striped painting with the NULL picture, the
// numeric sort columns, the totals row of "Sum Rows" and the sums its "*" cells compute.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "editors/tableviewereditor1.h"
#include "grid/ColumnSums.h"
#include "grid/GridGlyphs.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/Text.h"
#include "query/ChoiceOnlyPopup.h"
#include "query/QueryPage.h"
#include "resultrows/QueryResultFormatting.h"
#include "resources/Pictures.h"

#include <QtGui/QColor>

namespace {
const QColor kGreenBar(0xED, 0xF3, 0xFE);
const QColor kSelectedActive = GridGlyphs::selectionColour;
const QColor kSelectedInactive(0xA1, 0xB0, 0xD7);

// Tells the list which columns to sort as numbers. List columns count from 0 and idxfield from 1,
// so with three fields column 2 reads idxfield[3] and column 3 is out of range. Without a schema,
// as before the first result that had records, no column is numeric.
bool isNumericColumn(const MainWindowBase &window, int column)
{
    const auto &schema = QueryPage::of(window).squeryfieldschema;
    if (!schema || column + 1 > schema->idxfield.Ubound() || column < 0)
        return false;
    const auto &field = schema->idxfield[column + 1];
    return field && field->isnumeric;
}

// Drawn from the right as the same column is on every page (platform::FieldTypes::alignsRight).
bool alignsRight(const MainWindowBase &window, int column)
{
    // The same bounds as in isNumericColumn, but a different property: alignment decides only how
    // a cell is drawn, isnumeric how its column sorts.
    const auto &schema = QueryPage::of(window).squeryfieldschema;
    if (!schema || column + 1 > schema->idxfield.Ubound() || column < 0)
        return false;
    const auto &field = schema->idxfield[column + 1];
    return field && field->alignment == 3;
}
} // namespace

// This accessor and those below look their control up by name on each call, so the name and the
// type given must both match the window's control.
ResultListbox &QueryPage::ListBox2() const { return window.ControlAs<ResultListbox>(QStringLiteral("ListBox2")); }
platform::PopupMenu &QueryPage::PopupMenu4() const
{
    return window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu4"));
}
platform::PopupMenu &QueryPage::PopupMenu5() const
{
    return window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu5"));
}
platform::Label &QueryPage::StaticText4() const
{
    return window.ControlAs<platform::Label>(QStringLiteral("StaticText4"));
}
platform::Label &QueryPage::StaticText5() const
{
    return window.ControlAs<platform::Label>(QStringLiteral("StaticText5"));
}

void QueryPage::bindQueryPageHandlers()
{
    ResultListbox &list = ListBox2();
    list.CellBackgroundPaint = platform::Bind(this, &QueryPage::ListBox2_CellBackgroundPaint);
    platform::useFixedListColours(&list);
    list.CellTextPaint = platform::Bind(this, &QueryPage::ListBox2_CellTextPaint);
    list.CellClick = platform::Bind(this, &QueryPage::ListBox2_CellClick);
    list.DoubleClick = platform::Bind(this, &QueryPage::ListBox2_DoubleClick);
    // Asks for the schema at each call, so a later query's columns are judged by their own schema
    // without binding again.
    list.NumericColumn = [this](ResultListbox &, int column) { return isNumericColumn(window, column); };
    PopupMenu4().Change = platform::Bind(this, &QueryPage::PopupMenu4_Change);
    PopupMenu5().Change = platform::Bind(this, &QueryPage::PopupMenu5_Change);
    ChoiceOnlyPopup::install(PopupMenu4());
    ChoiceOnlyPopup::install(PopupMenu5());
}

bool QueryPage::ListBox2_CellBackgroundPaint(ResultListbox &sender, platform::Graphics &g, int row, int column)
{
    if (row >= sender.ListCount())
        return false;
    if (sender.Selected(row))
        g.ForeColor = window.iaminactive ? kSelectedInactive : kSelectedActive;
    else
        g.ForeColor = kGreenBar;
    // Even rows get the stripe and odd rows none, but a selected row is filled whichever it is.
    if (sender.Selected(row) || row % 2 == 0)
        g.FillRect(1, 0, g.Width() - 2, g.Height());
    // The picture stands for the text that ListBox2_CellTextPaint leaves out. It sits one pixel
    // below the middle: 12 high in a cell of 20, its top is at 10 - 6 + 1 = 5.
    if (sender.CellIsNull(row, column)) {
        const platform::PicturePtr picture = nulpic();
        if (picture)
            g.DrawPicture(picture, 4, int(g.Height() / 2.0 - picture->Height() / 2.0 + 1));
    }
    return true;
}

// Returns true for a row past the end too, with nothing drawn. The label test looks at column 0 of
// the last row only, since that is where Canvas70_Action writes "Total".
bool QueryPage::ListBox2_CellTextPaint(ResultListbox &sender, platform::Graphics &g, int row, int column, int, int)
{
    if (row >= sender.ListCount())
        return true;
    // As the content grid's: dark text while the window is in the background.
    g.ForeColor = GridGlyphs::cellTextColour(sender.Selected(row), false, false, window.iaminactive);
    // The Total row's label reads from its start in a narrow number column, not as "…l".
    const bool totalLabel = column == 0 && row == sender.ListCount() - 1 && sender.Cell(row, 0) == u"Total";
    if (!sender.CellIsNull(row, column))
        GridGlyphs::drawListCellText(g, sender.Cell(row, column), alignsRight(window, column) && !totalLabel, 11);
    return true;
}

// Works out a total only when its "*" is clicked. The sum then takes the place of the "*", so
// another click on the cell does not add the column up again.
bool QueryPage::ListBox2_CellClick(ResultListbox &sender, int row, int column, int, int)
{
    const int last = sender.ListCount() - 1;
    if (row == last && sender.Cell(row, column) == QLatin1String("*")) {
        // The stored values, as SQLite's sum() and total() add them, as on every page.
        ColumnSums::Total total;
        // Stops before the last row, which is the totals row itself: in a list of 4 rows, last is
        // 3 and rows 0 to 2 are added.
        for (int r = 0; r < last; ++r)
            total.add(sender.Rows().Row(r), column);
        sender.setCell(row, column, total.text());
    }
    // Noted on every click, because ListBox2_DoubleClick hands over the list without saying which
    // cell was meant.
    ListBox2().editrow = row;
    ListBox2().editcolumn = column;
    return false;
}

// The target has to be set before the shared editor is shown. editlistbox is cleared so that
// editlistboxRB is the one list named.
void QueryPage::ListBox2_DoubleClick(ResultListbox &)
{
    Module1::pwindow = &window;
    window.editlistbox = nullptr;
    window.editlistboxRB = &ListBox2();
    tableviewereditor1::Shared().ShowWithin(&window);
}

// Appends the totals row without adding anything up, so a long result costs nothing until a cell
// is clicked. With three columns the row reads "Total", "*", "*"; the first column holds the label
// and gets no sum. An empty list gets no totals row.
void QueryPage::Canvas70_Action(FooterBarCanvas &)
{
    ResultListbox &list = ListBox2();
    if (list.ListCount() == 0)
        return;
    QStringList cells{QStringLiteral("Total")};
    for (int c = 1; c < list.ColumnCount(); ++c)
        cells << QStringLiteral("*");
    list.AddRow(cells);
    // The count already includes the new row: after 5 records it is 6, and index 5 is selected.
    list.setListIndex(list.ListCount() - 1);
}

// Fits each result column to its heading and cells, off the interface thread.
void QueryPage::Canvas701_Action(FooterBarCanvas &) { ListBox2().FitColumnsToContents(); }

// The Structure page's layout handlers: its two splitters, the field grid's scroll bar, the
// corner above that scroll bar, and the foreign-key help tag over the grid's FK cells.
#include "mainwindow/MainWindowBase.h"

#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/ColumnClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Rectangle.h"
#include "resources/Pictures.h"
#include "structure/StructurePage.h"

#include <QtWidgets/QToolTip>

#include <cmath>

// Everything is placed from the splitter's own position, not from the delta, so a repeated call
// with the same position gives the same layout. Controls that take their place from another one
// are set after it.
void StructurePage::Canvas581_MovedSplitter(FooterBarCanvas &sender, int64_t)
{
    const int edge = sender.Left() + sender.Width();
    const int windowWidth = window.Width();
    // The table-list buttons stay packed against the splitter's left side.
    Canvas191().setLeft(sender.Left() - Canvas191().Width());
    // Each button reads the Left just given to its neighbour, so the order runs from right to
    // left: with the splitter at 300 and buttons 30 wide they land at 270, 240 and 210.
    Canvas181().setLeft(Canvas191().Left() - Canvas181().Width());
    Canvas171().setLeft(Canvas181().Left() - Canvas171().Width());
    Canvas582().setWidth(Canvas171().Left() - Canvas582().Left());
    window.ListBox3().setWidth(edge);
    // The index buttons and the filler start at its right side.
    Canvas121().setLeft(edge);
    Canvas59().setLeft(Canvas121().Left() + Canvas121().Width());
    // The filler takes what is left between the refresh button and Canvas241, which is not moved
    // here.
    Canvas59().setWidth(Canvas241().Left() - Canvas121().Left() - Canvas121().Width());
    ListBox5().setLeft(edge - 1);
    // Left and width together end one pixel past the window: edge 300 in a window 1000 wide gives
    // 299 + 702 = 1001.
    ListBox5().setWidth(windowWidth - edge + 2);
    Rectangle4().setLeft(edge);
    Rectangle4().setWidth(windowWidth - edge + 1);
    // Reads the table list's width, so it must follow the setWidth above; the three field buttons'
    // widths are kept free at the right.
    structuresplitter1().setLeft(window.ListBox3().Width());
    structuresplitter1().setWidth(windowWidth - AddfieldButton().Width() - DeleteFieldButton().Width() -
                                  DupFieldButton().Width() - window.ListBox3().Width());
    window.Listbox4().setLeft(edge - 1);
    // Ends where the scroll bar's column begins, at windowWidth less the bar's width.
    window.Listbox4().setWidth(windowWidth - edge + 1 - ScrollBar3().Width());
    Rectangle3().setLeft(edge - 1);
    Rectangle3().setWidth(windowWidth - edge);
}

void StructurePage::structuresplitter1_MovedSplitter(FooterBarCanvas &sender, int64_t)
{
    const int windowHeight = window.Height();
    if (sender.Top() > windowHeight - 44)
        sender.setTop(windowHeight - 44);
    // Read after the clamp above, so that the controls below follow the corrected position.
    const int top = sender.Top();
    window.Listbox4().setHeight(top - window.Listbox4().Top() + 1);
    // The bar is shorter than the grid by the heading's 16 pixels; finishShowingTable takes off
    // the same 16 when it works out the scroll range.
    ScrollBar3().setHeight(window.Listbox4().Height() - 16);
    DupFieldButton().setTop(top);
    DeleteFieldButton().setTop(top);
    AddfieldButton().setTop(top);
    // The strip goes under the splitter and the index list under the strip, each reading the one
    // just placed.
    Rectangle4().setTop(top + sender.Height());
    ListBox5().setTop(Rectangle4().Top() + Rectangle4().Height());
    // Below every shown position the list would get a negative height; it is hidden then.
    ListBox5().setHeight(std::max(0, windowHeight - 20 - 24 - ListBox5().Top()));
    // In a window 700 high the index part shows down to a splitter top of 550 and is hidden from
    // 551 on.
    const bool showIndexes = top <= windowHeight - 150;
    ListBox5().setVisible(showIndexes);
    for (FooterBarCanvas *button : {&Canvas121(), &Canvas241(), &Canvas251()})
        button->setEnabled(showIndexes);
    StaticText15().setVisible(showIndexes);
    Rectangle4().setVisible(showIndexes);
    Canvas59().setVisible(showIndexes);
    for (FooterBarCanvas *button : {&Canvas121(), &Canvas241(), &Canvas251()})
        button->setVisible(showIndexes);
}

// The value is the grid's first visible row. The edit cell is hidden before the rows move, so that
// it does not stay over a different row.
void StructurePage::ScrollBar3_ValueChanged(platform::ScrollBar &sender)
{
    window.ClearFocus();
    listboxcanvasClass &grid = window.Listbox4();
    grid.hideTheEditcell();
    grid.setscrollposition(sender.Value());
    grid.Invalidate();
}

void StructurePage::Canvas54_Open(platform::Canvas &) {}

// The whole picture is stretched to the corner's size; without a picture nothing is drawn.
void StructurePage::Canvas54_Paint(platform::Canvas &sender, platform::Graphics &g)
{
    // Continues the grid's heading band over the scroll bar's column.
    if (const platform::PicturePtr band = headerbackground())
        g.DrawPicture(band, 0, 0, sender.Width(), sender.Height(), 0, 0, band->Width(), band->Height());
}

namespace {
constexpr int kHeadingHeight = 16;
constexpr int kFKColumn = 5, kFKTextColumn = 8;

// The schema's entries are numbered one higher than the grid's columns: column 5 looks at entry 6.
// Without a schema or an entry the column counts as shown.
bool columnHidden(const listboxcanvasClass &grid, int64_t column)
{
    if (!grid.myfieldschema || column + 1 > grid.myfieldschema->idxfield.Ubound())
        return false;
    const auto &entry = grid.myfieldschema->idxfield[column + 1];
    return entry && entry->hide;
}
} // namespace

void StructurePage::Listbox4_MouseMove(platform::Canvas &, int x, int y)
{
    listboxcanvasClass &grid = window.Listbox4();
    if (grid.listcount() == 0 || y <= kHeadingHeight)
        return;
    // With row height 20 and the grid scrolled to row 10, y = 56 gives floor(40 / 20) = 2, hence
    // row 12.
    const auto row = grid.scrollposition() +
                     int64_t(std::floor(double(y - kHeadingHeight) / double(grid.defaultrowheight)));
    if (row > grid.listcount() - 1) {
        QToolTip::hideText();
        return;
    }
    // Right edge of the column being tested, measured from the first column scrolled into view;
    // hidden columns add no width.
    int64_t right = 0;
    for (int64_t column = grid.scrollpositionX(); column < grid.columncount; ++column) {
        if (columnHidden(grid, column))
            continue;
        const int64_t width = grid.column[column]->widthactual;
        right += width;
        // Both bounds are exclusive: after a column 100 wide, one 50 wide matches x from 101 to
        // 149.
        if (!(right - width < x && x < right))
            continue;
        if (column == kFKColumn && grid.cell(row, kFKColumn) == QLatin1String("1")) {
            // QToolTip takes screen coordinates, hence the window's and grid's offsets; the tag
            // sits at the cell's right edge, halfway down its row.
            const int tagX = window.Left() + grid.Left() + int(right);
            const int tagY = int(window.Top() + grid.Top() + kHeadingHeight +
                                 (row - grid.scrollposition()) * grid.defaultrowheight + grid.defaultrowheight / 2.0);
            // The description's lines are joined by carriage returns; the tag breaks at line feeds.
            QString text = grid.cell(row, kFKTextColumn);
            text.replace(QChar(13), QChar(10));
            QToolTip::showText(QPoint(tagX, tagY), text, &grid);
            return;
        }
        QToolTip::hideText();
        return;
    }
}

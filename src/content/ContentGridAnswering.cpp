// The Content page's answers to what the window's grids ask about content rows: the adding
// flag and the refused edit are the record writes' (the stored value and the single-record
// view have files of their own).
#include "content/ContentPage.h"

#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"

// The grids ask through a const window; the part is made on first use all the same.
bool ContentPage::isAddingARecord() const { return RecordWrites::of(window).addingarecord; }

std::optional<GridCell> ContentPage::refusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    if (&grid != &window.Contentlistbox())
        return std::nullopt;
    return RecordWrites::of(window).takerefusedcell(row, col);
}

// Opening the single-record view on a row of the main window's content grid.
#include "content/ContentPage.h"
#include "editors/SINGLERECORDVIEW.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"

void ContentPage::showRecordInSingleView(int64_t row)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (row < 0 || row >= grid.listcount())
        return;
    SINGLERECORDVIEW::openOn(window, row, grid.cell(row, grid.columncount));
}

// Opening the single-record view on a row of the main window's content grid.
#include "content/ContentPage.h"
#include "editors/SINGLERECORDVIEW.h"
#include "editors/SingleRecordForm.h"
#include "tasks/ContentLoadState.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"

void ContentPage::showRecordInSingleView(int64_t row)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (row < 0 || row >= grid.listcount())
        return;
    // The view is one window for the program; one that already shows a record (of this or of
    // another main window) is closed, so the form is always built fresh for this row.
    if (SINGLERECORDVIEW::instance().fieldcount > 0 || SINGLERECORDVIEW::instance().recordloaded)
        SINGLERECORDVIEW::instance().Close();
    SINGLERECORDVIEW &view = SINGLERECORDVIEW::instance();
    view.Parentwindow = &window;
    view.gridrow = row;
    const QString rowid = grid.cell(row, grid.columncount);
    view.setTitle(SingleRecordForm::title(ContentLoadState::of(window).contentrowidentity, rowid));
    view.ROWID = rowid;
    view.ShowWithin(&window);
    view.LoadFields();
    view.LoadTheData();
    view.ReCalibrateScrollbarDelta();
}

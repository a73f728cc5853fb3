// The Content page's row typed and not written when the window's server connection went: it
// stays in the grid as typed, and once the window is connected again to the same database, the
// page shows its table again, where the row shows what was typed, pending (recordwrites/RowKeptThroughLoss).
#include "content/ContentPage.h"

#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "recordwrites/RecordWrites.h"

bool ContentPage::keepEditedRowThroughLoss()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // What is in the open edit field is part of the row.
    if (grid.activecell && grid.activecell->editing())
        grid.activecell->Event_LostFocus();
    if (!grid.recordwasedited || !window.mySuperDb)
        return false;
    return RecordWrites::of(window).keeprowthroughloss(grid.editrow, window.mySuperDb->databasename());
}

void ContentPage::reconnecting() { RecordWrites::of(window).setasidekeptrow(); }

void ContentPage::reconnected()
{
    if (!window.mySuperDb)
        return;
    const QString table = RecordWrites::of(window).tablekeptthroughloss(window.mySuperDb->databasename());
    if (table.isEmpty())
        return;
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    for (int item = 0; item < chooser.ListCount(); ++item)
        if (chooser.List(item) == table) {
            loadrowsonnextchoice = true;
            chooser.setListIndex(item);
            return;
        }
}

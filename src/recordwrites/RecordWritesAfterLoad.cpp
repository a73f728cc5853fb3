#include "recordwrites/RecordWrites.h"

#include "grid/listboxcanvasClass.h"
#include "platform/system/Clock.h"
#include "recordwrites/NewRecordRow.h"

// After every content load: the row kept through a lost connection takes its typed cells back,
// and a new record asked for while another was pending opens its row the way the Add button
// does.
void RecordWrites::contentRowsShown(listboxcanvasClass &grid)
{
    restorekeptrow();
    if (!readdingarecord)
        return;
    readdingarecord = false;
    grid.startclick = platform::Ticks();
    NewRecordRow::open(window, grid, NewRecordRow::timeTextNow());
}

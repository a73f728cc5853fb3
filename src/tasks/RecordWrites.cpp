#include "tasks/RecordWrites.h"

#include "mainwindow/TABLEBROWSER.h"

// The grids ask through a const window; the part is made on first use all the same.
bool TABLEBROWSER::GridOwnerIsAddingARecord() const
{
    return RecordWrites::of(const_cast<TABLEBROWSER &>(*this)).addingarecord;
}

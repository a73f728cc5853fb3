#include "tasks/RecordWrites.h"

#include "mainwindow/MainWindowBase.h"

// The grids ask through a const window; the part is made on first use all the same.
bool MainWindowBase::GridOwnerIsAddingARecord() const
{
    return RecordWrites::of(const_cast<MainWindowBase &>(*this)).addingarecord;
}

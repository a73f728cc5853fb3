#pragma once
// The export progress sheet shown for a test that reads it as a window. Shown with no export
// to follow, the sheet closes itself as its writer's timer fires (30 ms on), and a window
// deleted as it closes would be gone while the test still waits for it on a busy machine: the
// sheet is held at its wait, as it looks before its writer starts. It is deleted as it closes.
#include "importexport/ImportExportSheet.h"

inline ImportExportSheet &heldProgressSheet()
{
    auto *sheet = new ImportExportSheet;
    sheet->setDeleteOnClose(true);
    sheet->Show();
    sheet->Timer1().setMode(platform::Timer::ModeOff);
    return *sheet;
}

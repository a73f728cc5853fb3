/*
 * Gives the sheet its sizes with both switches off, so the first copied row is chosen, and opens
 * it on construction.
 */
#include "importexport/SinglePopupSheet.h"

namespace {
const SinglePopupChooser::FormLayout sheetLayout = {
    {"QuorSQLite", 272, 127, true, false, true},
    {20, 17, 232, 20, -1}, // StaticText1
    {40, 49, 192, 18, 0},  // PopupMenu1
    {64, 87, 89, 20, 2},   // PushButton2, Cancel
    {165, 87, 87, 20, 1},  // PushButton1, OK
    false,
    false,
};
} // namespace

SinglePopupSheet::SinglePopupSheet() : SinglePopupChooser(sheetLayout) { Open(); }

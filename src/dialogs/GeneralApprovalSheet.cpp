/*
 * Sets the last frame flag, which makes applyFrame choose the sheet frame, and opens the dialog on
 * construction.
 */
#include "dialogs/GeneralApprovalSheet.h"

namespace {
const GeneralApproval::FormLayout sheetLayout = {
    {"Approval Request", 349, 140, false, true, true},
    {18, 14, 311, 78, 1},  // StaticText1
    {133, 104, 89, 20, 5}, // PushButton2, cancelling
    {240, 104, 89, 20, 6}, // PushButton1, confirming
    "1\r2\r3\r4\r5",
};
} // namespace

GeneralApprovalSheet::GeneralApprovalSheet() : GeneralApproval(sheetLayout) { Open(); }

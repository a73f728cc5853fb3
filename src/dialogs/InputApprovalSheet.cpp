/*
 * Hands the sheet's layout to the shared input dialog, then opens it from its own constructor
 * body, where a virtual call already reaches the Event_Open below.
 */
#include "dialogs/InputApprovalSheet.h"

#include "core/Module1.h"
#include "platform/ui/TextField.h"

namespace {
const InputApproval::FormLayout sheetLayout = {
    {"Input Modal", 306, 153, true, true, true},
    {14, 14, 272, 47, 0},  // StaticText1
    {23, 73, 254, 22, 1},  // EditField1
    {197, 113, 89, 20, 2}, // PushButton3, OK
    {89, 113, 89, 20, 3},  // PushButton4, Cancel
};
} // namespace

InputApprovalSheet::InputApprovalSheet() : InputApproval(sheetLayout) { Open(); }

void InputApprovalSheet::Event_Open()
{
    parentwindow = Module1::pwindow.window();
    EditField1().SetFocus();
}

/*
 * Hands the window form's title, size and control places to the shared input dialog, then opens it
 * once that is built.
 */
#include "dialogs/InputApprovalModal.h"

namespace {
const InputApproval::FormLayout modalLayout = {
    {"Input Modal", 292, 151, false, true},
    {16, 14, 260, 47, 0},  // StaticText1
    {17, 68, 256, 22, 1},  // EditField1
    {184, 118, 89, 20, 2}, // PushButton3, OK
    {77, 118, 89, 20, 3},  // PushButton4, Cancel
};
} // namespace

InputApprovalModal::InputApprovalModal() : InputApproval(modalLayout) { Open(); }

/*
 * Keeps its layout table at namespace scope, because the base class holds a reference to it, and
 * opens on construction.
 */
#include "dialogs/GeneralApprovalModal.h"

namespace {
const GeneralApproval::FormLayout modalLayout = {
    {"Approval Request", 331, 147, false, true},
    {20, 17, 293, 79, 0},  // StaticText1
    {117, 114, 89, 20, 4}, // PushButton2, cancelling
    {224, 114, 89, 20, 5}, // PushButton1, confirming
    "1\r2\r3",
};
} // namespace

GeneralApprovalModal::GeneralApprovalModal() : GeneralApproval(modalLayout) { Open(); }

/*
 * Gives the modal form its sizes, has it placed over the main window with that window's table
 * chosen, and opens it on construction.
 */
#include "importexport/SinglePopupModal.h"

namespace {
const SinglePopupChooser::FormLayout modalLayout = {
    {"Choose a Table", 272, 138, false, false},
    {20, 17, 232, 20, -1}, // StaticText1
    {48, 49, 192, 18, 0},  // PopupMenu1
    {64, 98, 89, 20, 2},   // PushButton2, Cancel
    {165, 98, 87, 20, 1},  // PushButton1, OK
    true,
    true,
};
} // namespace

SinglePopupModal::SinglePopupModal() : SinglePopupChooser(modalLayout) { Open(); }

#include "dialogs/InputCheckboxModal.h"

#include "core/Module1.h"

namespace {
const InputCheckbox::FormLayout modalLayout = {
    {"QuorSQLite", 301, 155, false, true},
    {20, 11, 259, 32, 0},  // StaticText1 (no tab stop)
    {21, 49, 255, 22, 1},  // EditField1
    {21, 77, 145, 20, 2},  // CheckBox1
    {192, 115, 87, 20, 3}, // PushButton1, OK
    {91, 115, 89, 20, 4},  // PushButton2, Cancel
};
} // namespace

InputCheckboxModal::InputCheckboxModal() : InputCheckbox(modalLayout) { Open(); }

// Without a main window there is nothing to place the dialog over; it stays where the window
// system puts it.
void InputCheckboxModal::Event_Open()
{
    InputCheckbox::Event_Open();
    if (const platform::Window *owner = Module1::pwindow.window())
        PlaceOver(*owner);
}

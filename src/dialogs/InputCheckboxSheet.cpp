#include "dialogs/InputCheckboxSheet.h"

namespace {
const InputCheckbox::FormLayout sheetLayout = {
    {"QuorSQLite", 358, 173, true, true, true},
    {20, 14, 316, 32, 0},  // StaticText1 (no tab stop)
    {51, 58, 255, 22, 1},  // EditField1
    {20, 92, 145, 20, 2},  // CheckBox1
    {249, 133, 87, 20, 3}, // PushButton1, OK
    {148, 133, 89, 20, 4}, // PushButton2, Cancel
};
} // namespace

InputCheckboxSheet::InputCheckboxSheet() : InputCheckbox(sheetLayout) { Open(); }

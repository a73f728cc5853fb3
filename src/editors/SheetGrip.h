#pragma once
// The resize grip of a sheet shown within a main window: the sheet stays centred under its
// main window, so a grip step widens (or narrows) it evenly on both sides and moves its bottom
// edge with the pointer. Shared by the cell text editor sheet and the create-view sheet.
#include <cstdint>

namespace platform {
class Window;
} // namespace platform

namespace SheetGrip {

// The pointer's screen position as the start of a drag (the grip's MouseDown).
void press(int64_t &startx, int64_t &starty);

// One drag step from (startx, starty) to the pointer: a step that would leave the sheet
// narrower than `minimumWidth` is dropped whole; the height follows only while it stays above
// 136. The applied step's pointer position becomes the new start.
void drag(platform::Window &sheet, int64_t &startx, int64_t &starty, int minimumWidth);

} // namespace SheetGrip

#pragma once
// One scale for every text size the design fixes, whoever draws it: a control's font (Control)
// and the text the program draws itself on a canvas or in a list's cells (Graphics.TextScale)
// show a fixed size as much larger as the window's text scale says (Window::textScale).
namespace platform {

class Control;

// The text scale of the window that holds `control` (the desktop's, before it is in one).
double textScaleOf(const Control &control);
// A text size the design fixes (`size` pixels, 0 for the default) as it shows at `scale`: in
// whole pixels that never take it beyond that proportion, so its place grows only as much.
double shownTextSize(double size, double scale);
// The pixel size of a text at the default size (`pixels`, the application font's) as it shows
// at `scale`: the application font where the window's text grows as far as the desktop's font,
// else as much smaller as the window holds its text back (its screen keeps it from growing).
int shownDefaultSize(int pixels, double scale);

} // namespace platform

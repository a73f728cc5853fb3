// The grid's mouse handling: NOT BUILT YET. Selecting rows by mouse, check-box and popup
// cells, column resizing and reordering, row dragging, drag selection, double clicks and the
// wheel belong to the grid's mouse handling, which is still to be written. Until then a
// press is not claimed and nothing here changes the grid.
#include "grid/listboxcanvasClass.h"

bool listboxcanvasClass::Event_MouseDown(int64_t, int64_t) { return false; }

void listboxcanvasClass::Event_MouseUp(int64_t, int64_t) {}

void listboxcanvasClass::Event_MouseDrag(int64_t, int64_t) {}

bool listboxcanvasClass::Event_MouseWheel(int64_t, int64_t, int64_t, int64_t) { return false; }

// NOT BUILT YET: the popup of a popup cell's value list.
void listboxcanvasClass::showPopup(int64_t, int64_t) {}

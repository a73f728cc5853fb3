/*
 * Turns a press and release on the handle into a switch of state and backdrop, unless a drag was
 * marked in between.
 */
#include "controls/DragSingleViewCanvas.h"

#include "platform/system/RuntimeExceptions.h"
#include "resources/Pictures.h"

DragSingleViewCanvas::DragSingleViewCanvas(QWidget *parent) : platform::Canvas(parent)
{
    // The drag is the window's (it knows the editor to resize); press and release are ours.
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseUp = [this](platform::Canvas &, int x, int y) { Event_MouseUp(x, y); };
}

DragSingleViewCanvas::~DragSingleViewCanvas() = default;

void DragSingleViewCanvas::state(int64_t value)
{
    mstate = value;
    const platform::PicturePtr picture = value == 0 ? disclose() : undisclose();
    if (!picture)
        throw platform::NilObjectException();
    setBackdrop(picture);
}

bool DragSingleViewCanvas::Event_MouseDown(int64_t x, int64_t y)
{
    startx = x;
    starty = y;
    return true;
}

void DragSingleViewCanvas::Event_MouseUp(int64_t, int64_t)
{
    // The mark is cleared as it is used; left set, it would swallow the next plain click too.
    if (theydragged) {
        theydragged = false;
        return;
    }
    // Any state but 1 goes to 1, so 5 becomes 1, then 0.
    state(state() == 1 ? 0 : 1);
}

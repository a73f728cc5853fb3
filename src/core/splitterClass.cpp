/*
 * Draws a draggable bar and moves it within limits as the pointer drags it. The constructor routes
 * the canvas events to the Event_ methods; a press stores the grip point, and each drag step
 * measures from it, clamps the new position, moves the control and then calls movedsplitter. With
 * isvert set the bar travels up and down (Top), otherwise sideways (Left).
 */
#include "core/splitterClass.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"
#include "resources/Cursors.h"
#include "resources/Pictures.h"

splitterClass::splitterClass(QWidget *parent) : platform::Canvas(parent)
{
    platform::Canvas::Open = [this](platform::Control &) { Event_Open(); };
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseDrag = [this](platform::Canvas &, int x, int y) { Event_MouseDrag(x, y); };
}

void splitterClass::Event_Open()
{
    // The cursor follows the kind the control opens with; a later change of isvert keeps it.
    setMouseCursor((isvert ? resizervert() : resizerhor()).get());
    passalongopenevent();
}

// The constructor takes the canvas's own Open for Event_Open, so the user's handler is this
// class's separate Open, called once the cursor is set.
void splitterClass::passalongopenevent()
{
    if (Open)
        Open(*this);
}

bool splitterClass::Event_MouseDown(int64_t x, int64_t y)
{
    startx = x;
    starty = y;
    return true;
}

// Stops at the limit instead of refusing a step that overshoots: from 100 with greatest 120, a
// delta of 30 gives 120. False means position is unchanged, already at or past the limit in that
// direction.
bool splitterClass::moveWithin(int64_t &position, int64_t delta, const Limits &limits)
{
    if (delta < 0) {
        if (position <= limits.least)
            return false;
        position = position - limits.least < -delta ? limits.least : position + delta;
    } else {
        if (position >= limits.greatest)
            return false;
        position = limits.greatest - position < delta ? limits.greatest : position + delta;
    }
    return true;
}

// Formula limits are recomputed from the window's current height, so they follow a resize;
// topsbyformula decides the lower one if both flags are set. With height 600, mintopfromwinheight
// 400 and maxtopfromwinheight 100, Top may range from 200 to 500. Without a parent window it
// returns false and the drag does nothing.
bool splitterClass::verticalLimits(Limits &limits) const
{
    if (!topsbyformula && !topbyoutsideformula) {
        limits = {mintop, maxtop};
        return true;
    }
    if (!parentwindow)
        return false;
    const int64_t height = parentwindow->Height();
    limits = {topsbyformula ? height - mintopfromwinheight : mintopfromwintop, height - maxtopfromwinheight};
    return true;
}

// The grip point stays fixed: the control moves under the pointer, so the pointer's distance
// from the grip point is how far it went since the last move.
void splitterClass::Event_MouseDrag(int64_t x, int64_t y)
{
    const int64_t delta = isvert ? y - starty : x - startx;
    if (delta == 0)
        return;
    Limits limits{minleft, maxleft};
    if (isvert && !verticalLimits(limits))
        return;
    int64_t position = isvert ? Top() : Left();
    if (!moveWithin(position, delta, limits))
        return;
    if (isvert)
        setTop(int(position));
    else
        setLeft(int(position));
    movedthesplitter(delta);
}

void splitterClass::movedthesplitter(int64_t distance)
{
    if (movedsplitter)
        movedsplitter(*this, distance);
}

void splitterClass::Event_Paint(platform::Graphics &g)
{
    if (const platform::PicturePtr grip = dimple())
        g.DrawPicture(grip, int(g.Width() / 2.0 - 2), int(g.Height() / 2.0 - 2));
    g.ForeColor = QColor(0x90, 0x90, 0x90);
    if (!isvert)
        return;
    // The two lines leave a gap of 10 on each side of the centre for the grip picture: at width
    // 200 they run 0 to 90 and 110 to 200.
    const int middle = int(Height() / 2.0);
    g.DrawLine(0, middle, int(Width() / 2.0 - 10), middle);
    g.DrawLine(int(Width() / 2.0 + 10), middle, Width(), middle);
}

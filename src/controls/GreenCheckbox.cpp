#include "controls/GreenCheckbox.h"

#include "platform/ui/Graphics.h"
#include "platform/system/RuntimeExceptions.h"
#include "resources/Pictures.h"

GreenCheckbox::GreenCheckbox(QWidget *parent) : platform::Canvas(parent)
{
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseUp = [this](platform::Canvas &, int x, int y) { Event_MouseUp(x, y); };
}

GreenCheckbox::~GreenCheckbox() = default;

void GreenCheckbox::Value(bool value)
{
    mValue = value;
    CanDraw();
}

// Claims every press so that its release comes here.
bool GreenCheckbox::Event_MouseDown(int64_t, int64_t) { return true; }

void GreenCheckbox::Event_MouseUp(int64_t, int64_t) { Value(!Value()); }

// The canvas paints into its back buffer: the picture of the current value goes over the
// backdrop there. A missing picture is the picture service's NilObjectException.
void GreenCheckbox::Event_Paint(platform::Graphics &g)
{
    const platform::PicturePtr picture = mValue ? greenCheckmark() : greenUnCheckmark();
    if (!picture)
        throw platform::NilObjectException();
    g.DrawPicture(picture, 0, 0);
}

// The control's drawing surface exists only while it is on screen; the paint it runs then
// draws the picture of the current value.
void GreenCheckbox::CanDraw()
{
    if (isVisible())
        Refresh();
}

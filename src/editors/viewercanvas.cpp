#include "editors/viewercanvas.h"

#include "platform/ui/Graphics.h"

viewercanvas::viewercanvas(QWidget *parent) : platform::Canvas(parent)
{
    // The class paints itself; its owner gets no Paint event from it.
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
}

void viewercanvas::Event_Paint(platform::Graphics &g)
{
    if (image)
        g.DrawPicture(image, 0, 0);
}

#include "controls/WindowbottomRail36.h"

#include "platform/ui/Graphics.h"
#include "resources/Pictures.h"

WindowbottomRail36::WindowbottomRail36(QWidget *parent) : platform::Canvas(parent)
{
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
}

WindowbottomRail36::~WindowbottomRail36() = default;

// The picture stretched (never tiled) over the whole control, then the divider along the top.
// Without its picture the rail shows only the divider.
void WindowbottomRail36::Event_Paint(platform::Graphics &g)
{
    if (const platform::PicturePtr rail = sheetbottomrail())
        g.DrawPicture(rail, 0, 0, g.Width(), g.Height(), 0, 0, rail->Width(), rail->Height());
    if (drawdivider) {
        g.ForeColor = QColor(0xA9, 0xA9, 0xA9);
        g.DrawLine(0, 0, g.Width(), 0);
    }
}

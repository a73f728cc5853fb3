#pragma once
// The strip along the bottom edge of a small window: the picture sheetbottomrail stretched
// over the whole control and, with `drawdivider`, a grey line along its top edge. The labels
// and buttons of the strip lie over it. It takes no input and raises no events.
#include "platform/ui/Canvas.h"

namespace platform {
class Graphics;
}

class WindowbottomRail36 : public platform::Canvas {
    Q_OBJECT
public:
    explicit WindowbottomRail36(QWidget *parent = nullptr);
    ~WindowbottomRail36() override;

    bool drawdivider = true;
    bool includeresizer = false; // kept for the layouts; the drawing does not depend on it

    void Event_Paint(platform::Graphics &g);
};

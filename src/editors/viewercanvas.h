#pragma once
// The picture area of the cell text editor (sheet and window form): a canvas that shows its
// backdrop and, over it, its own `image`, both at their natural size from the top-left corner,
// never scaled; what lies beyond the canvas's edges is cut off. Setting `image` does not
// repaint: the owner calls Refresh when it wants the new picture shown.
#include "platform/ui/Canvas.h"

class viewercanvas : public platform::Canvas {
    Q_OBJECT
public:
    explicit viewercanvas(QWidget *parent = nullptr);

    // The picture drawn over the backdrop; none at the start.
    platform::PicturePtr image;

    // The canvas's own paint: the whole image at (0, 0), or nothing without one.
    void Event_Paint(platform::Graphics &g);
};

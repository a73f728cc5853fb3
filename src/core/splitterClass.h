#pragma once
// A thin bar the user drags to share a window's width (left-right splitter, `isvert` False:
// moves its own Left between minleft and maxleft) or height (up-down splitter, `isvert`
// True: moves its own Top). While the button is held the bar follows the pointer between its
// limits and after every move raises `movedsplitter` with the pointer's signed distance, so
// that the owner lays out the controls on either side. It draws a grip at its centre (and a
// grey line across an up-down bar) and shows a resize cursor.
//
// Limits of an up-down splitter, in this order of precedence (H = height of parentwindow,
// read anew at every drag event):
//   topsbyformula:        H - mintopfromwinheight .. H - maxtopfromwinheight
//   topbyoutsideformula:  mintopfromwintop        .. H - maxtopfromwinheight
//   otherwise:            mintop                  .. maxtop
// A window-height form needs parentwindow; without it a drag moves nothing.
//
// The control consumes the canvas's Paint, MouseDown and MouseDrag; its owner gets `Open`
// (this class's own, raised after the cursor is set) and `movedsplitter`.
#include "platform/ui/Canvas.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <functional>

namespace platform {
class Graphics;
class Window;
} // namespace platform

class splitterClass : public platform::Canvas {
    Q_OBJECT
public:
    explicit splitterClass(QWidget *parent = nullptr);

    int64_t minleft = 0;
    int64_t maxleft = 0;
    int64_t mintop = 0;
    int64_t maxtop = 0;
    bool isvert = false;
    // The grip point: where the pointer stood in the control when the button went down.
    int64_t startx = 0;
    int64_t starty = 0;
    bool topsbyformula = false;
    int64_t mintopfromwinheight = 0;
    QPointer<platform::Window> parentwindow;
    int64_t maxtopfromwinheight = 0;
    bool topbyoutsideformula = false;
    int64_t mintopfromwintop = 0;

    // Events raised to the owner. `Open` hides the canvas's own, which this class handles.
    std::function<void(splitterClass &, int64_t distance)> movedsplitter;
    std::function<void(splitterClass &)> Open;

    void Event_MouseDrag(int64_t x, int64_t y);
    void Event_Open();
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_Paint(platform::Graphics &g);
    void passalongopenevent();
    // Raises movedsplitter (owners call it after moving the splitter from code).
    void movedthesplitter(int64_t distance);

private:
    struct Limits {
        int64_t least;
        int64_t greatest;
    };
    bool verticalLimits(Limits &limits) const;
    // Moves `position` by `delta` towards a limit; false when it stands at or beyond it.
    static bool moveWithin(int64_t &position, int64_t delta, const Limits &limits);
};

#pragma once
// A drag handle beside a field editor of the single-record view that is also a two-position
// switch: its backdrop shows `disclose` in state 0 and `undisclose` otherwise. The handle
// records the press point; the window's MouseDrag handler (left to the window) decides when
// the pointer moved far enough to be a drag and sets `theydragged`; the release switches the
// state only when no drag was marked.
//
//   press (startx, starty) --window's drag past threshold--> theydragged
//   release: theydragged ? theydragged := False : state := (state = 1 ? 0 : 1)
#include "platform/ui/Canvas.h"

#include <cstdint>

class DragSingleViewCanvas : public platform::Canvas {
    Q_OBJECT
public:
    explicit DragSingleViewCanvas(QWidget *parent = nullptr);
    ~DragSingleViewCanvas() override;

    int64_t mstate = 0;
    bool theydragged = false;
    int64_t startx = 0;
    int64_t starty = 0;
    int64_t InitialTop = 0; // the handle's top in the unscrolled form; the window's

    int64_t state() const { return mstate; }
    // Stores the state, then shows its picture as the backdrop (NilObjectException when the
    // picture cannot be loaded; the state is stored already).
    void state(int64_t value);

    // ---- operations, in slot order -------------------------------------------------------
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseUp(int64_t x, int64_t y);
};

#pragma once
// A check box the program draws itself: the picture greenCheckmark while `Value` is True,
// greenUnCheckmark while it is False, drawn unscaled from the top left corner. Every press
// and release pair flips `Value` (the release position is not looked at); it has no caption,
// takes no focus and raises no events: whoever needs the state reads `Value`.
//
//   Value False <--press + release--> Value True
#include "platform/ui/Canvas.h"

#include <cstdint>

namespace platform {
class Graphics;
}

class GreenCheckbox : public platform::Canvas {
    Q_OBJECT
public:
    explicit GreenCheckbox(QWidget *parent = nullptr);
    ~GreenCheckbox() override;

    bool mValue = false;
    bool Value() const { return mValue; }
    // Stores the value, then draws at once (also when it did not change).
    void Value(bool value);

    // ---- operations, in slot order -------------------------------------------------------
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseUp(int64_t x, int64_t y);
    void Event_Paint(platform::Graphics &g);
    // Draws the picture of the current value now; nothing while the control is not on screen.
    void CanDraw();
};
